// The popup menu component and its items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/Classes.h"

namespace cl {

class TMenuItem : public TComponent {
  public:
    using TComponent::TComponent;
    const std::string& Caption() const { return caption_; }
    TNotifyEvent OnClick;
    void Click();

    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void BindEvent(const std::string& event, const std::any& handler) override;

  private:
    std::string caption_;
};

// A menu shown at a point of the screen; a chosen item's OnClick runs once the menu has
// closed. Either mouse button chooses.
class TPopupMenu : public TComponent {
  public:
    using TComponent::TComponent;
    ~TPopupMenu() override;

    const std::vector<TMenuItem*>& Items() const { return items_; }
    void Popup(int x, int y);
    // An item chosen on the platform's menu.
    void ItemChosen(int index);

    void InsertChild(TComponent* child) override;
    void SetProperty(const std::string& property, const LayoutValue& value) override;
    void Loaded() override;

  private:
    void CreatePlatformMenu();
    std::uintptr_t OwnerWindow() const;

    std::vector<TMenuItem*> items_;
    std::uintptr_t menu_ = 0;
};

}  // namespace cl
