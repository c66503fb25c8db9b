// The file-open dialog.
#pragma once

#include <string>

#include "classlib/Classes.h"

namespace cl {

class TOpenDialog : public TComponent {
  public:
    using TComponent::TComponent;
    // Shows the dialog; true when the user chose a file, whose full path is then FileName.
    // It opens in InitialDir when that folder exists, else in the user's music folder,
    // else in the user's home folder.
    bool Execute();
    const std::string& FileName() const { return fileName_; }
    // Pairs of a description and its patterns, all parted by "|":
    // "Sounds (*.wav)|*.wav|All files (*.*)|*.*"; the first pair is chosen at first.
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& folder) { initialDir_ = folder; }

    void SetProperty(const std::string& property, const LayoutValue& value) override;

  private:
    std::string fileName_;
    std::string filter_;
    std::string initialDir_;
};

// The file name patterns of what the media player plays on this platform
// ("*.wav;*.mp3;..."), for a file dialog's filter.
std::string MediaFilePatterns();

}  // namespace cl
