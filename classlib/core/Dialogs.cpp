#include "classlib/Dialogs.h"

#include "Backend.h"
#include "classlib/Forms.h"

namespace cl {

bool TOpenDialog::Execute() {
    auto* form = dynamic_cast<TForm*>(Owner());
    std::string chosen;
    if (!backend::GetOpenFileName(form ? form->Handle() : Application->Handle(), chosen)) return false;
    fileName_ = chosen;
    return true;
}

void TOpenDialog::SetProperty(const std::string& property, const LayoutValue& value) {
    TComponent::SetProperty(property, value);
}

}  // namespace cl
