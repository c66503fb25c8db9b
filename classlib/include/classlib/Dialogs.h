// The file-open dialog.
#pragma once

#include <string>

#include "classlib/Classes.h"

namespace cl {

class TOpenDialog : public TComponent {
  public:
    using TComponent::TComponent;
    // Shows the dialog; true when the user chose a file, whose full path is then FileName.
    bool Execute();
    const std::string& FileName() const { return fileName_; }

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  private:
    std::string fileName_;
};

}  // namespace cl
