/*
 * Keeps the ownership tree of components. A component joins its owner's list when constructed;
 * when destroyed it first deletes what it owns and then leaves that list. The property, event and
 * child hooks end here by throwing EComponentError, so a derived class handles the names it knows
 * and hands on the rest.
 */
#include "classlib/Classes.h"

#include <algorithm>

#include "classlib/Layout.h"
#include "classlib/SysUtils.h"

namespace cl {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

// Works from the back, so the newest go first. The loop ends only because each destructor takes
// its entry out of this list.
void TComponent::DestroyComponents() {
    while (!components_.empty()) delete components_.back();  // unlinks itself
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    for (TComponent* component : components_)
        if (component->name_ == name) return component;
    return nullptr;
}

void TComponent::SetProperty(const std::string& property, const LayoutValue&) {
    UnknownProperty(property);
}

void TComponent::BindEvent(const std::string& event, const std::any&) { UnknownEvent(event); }

void TComponent::InsertChild(TComponent* child) {
    throw EComponentError("'" + name_ + "' cannot hold '" + child->Name() + "'");
}

void TComponent::UnknownProperty(const std::string& property) const {
    throw EComponentError("'" + name_ + "' has no property '" + property + "'");
}

void TComponent::UnknownEvent(const std::string& event) const {
    throw EComponentError("'" + name_ + "' has no event '" + event + "'");
}

}  // namespace cl
