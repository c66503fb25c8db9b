#include "classlib/Menus.h"

#include "Backend.h"
#include "HandleTable.h"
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
        handle_table::RemoveMenu(menu_);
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

// The platform menu is built once, from the items' captions, as soon as the form's layout
// has been read: a desktop may ask for the menu of a window's notification icon before
// the program ever pops it up.
void TPopupMenu::Loaded() {
    if (!menu_) CreatePlatformMenu();
}

void TPopupMenu::CreatePlatformMenu() {
    std::vector<std::string> captions;
    for (TMenuItem* item : items_) captions.push_back(item->Caption());
    menu_ = backend::CreatePopupMenu(OwnerWindow(), captions);
    handle_table::AddMenu(menu_, this);
}

std::uintptr_t TPopupMenu::OwnerWindow() const {
    auto* form = dynamic_cast<TForm*>(Owner());
    return form ? form->Handle() : Application->Handle();
}

void TPopupMenu::Popup(int x, int y) {
    if (!menu_) CreatePlatformMenu();
    backend::TrackPopupMenu(menu_, OwnerWindow(), {x, y});
}

void TPopupMenu::ItemChosen(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size())) items_[static_cast<std::size_t>(index)]->Click();
}

}  // namespace cl
