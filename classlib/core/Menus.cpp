#include "classlib/Menus.h"

#include "Backend.h"
#include "Registry.h"
#include "classlib/Forms.h"
#include "classlib/Layout.h"

namespace cl {

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

void TMenuItem::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Caption") caption_ = value.AsString();
    else UnknownProperty(property);
}

void TMenuItem::BindEvent(const std::string& event, const std::any& handler) {
    if (event != "OnClick") UnknownEvent(event);
    OnClick = std::any_cast<TNotifyEvent>(handler);
}

TPopupMenu::~TPopupMenu() {
    if (menu_) {
        registry::RemoveMenu(menu_);
        backend::DestroyPopupMenu(menu_);
    }
}

void TPopupMenu::InsertChild(TComponent* child) {
    auto* item = dynamic_cast<TMenuItem*>(child);
    if (!item) TComponent::InsertChild(child);
    items_.push_back(item);
}

void TPopupMenu::SetProperty(const std::string& property, const LayoutValue& value) {
    TComponent::SetProperty(property, value);
}

// The platform menu is built once, on the first popup, from the items' captions.
void TPopupMenu::Popup(int x, int y) {
    if (!menu_) {
        std::vector<std::string> captions;
        for (TMenuItem* item : items_) captions.push_back(item->Caption());
        menu_ = backend::CreatePopupMenu(captions);
        registry::AddMenu(menu_, this);
    }
    auto* form = dynamic_cast<TForm*>(Owner());
    backend::TrackPopupMenu(menu_, form ? form->Handle() : Application->Handle(), {x, y});
}

void TPopupMenu::ItemChosen(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size())) items_[static_cast<std::size_t>(index)]->Click();
}

}  // namespace cl
