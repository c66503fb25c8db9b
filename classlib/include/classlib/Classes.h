// Components: the named, owned objects that layouts create.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cl {

class Exception;
struct LayoutValue;

class TObject {
  public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }
    TComponent* FindComponent(const std::string& name) const;
    const std::vector<TComponent*>& Components() const { return components_; }

    // Applies one property from a layout; unknown names are a layout fault.
    virtual void SetProperty(const std::string& property, const LayoutValue& value);
    // Binds an event ("OnClick") to a handler from the form's bindings.
    virtual void BindEvent(const std::string& event, const std::any& handler);
    // Takes a component nested in this one in a layout (menu items in their menu).
    virtual void InsertChild(TComponent* child);
    // Runs once the whole layout of the owning form has been read.
    virtual void Loaded() {}

  protected:
    void DestroyComponents();
    [[noreturn]] void UnknownEvent(const std::string& event) const;
    [[noreturn]] void UnknownProperty(const std::string& property) const;

  private:
    std::string name_;
    TComponent* owner_;
    std::vector<TComponent*> components_;  // owned, destroyed in reverse order
};

}  // namespace cl
