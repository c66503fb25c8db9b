/*
 * Runs the platform's file dialog for a component set up from a layout. Execute turns the filter
 * text and the folder wish into a description, shows the dialog and keeps the chosen name.
 */
#include "classlib/Dialogs.h"

#include "Backend.h"
#include "classlib/Forms.h"
#include "classlib/Layout.h"

namespace cl {

namespace {

// Splits at the bars and pairs the pieces: "Wave|*.wav|All|*.*" gives two filters. A last piece
// without a partner is dropped, so "Wave|*.wav|" gives one, and an empty text gives none.
std::vector<backend::FileFilter> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; !filter.empty();) {
        const std::size_t bar = filter.find('|', start);
        // With no further bar the count is npos, which takes the rest of the text.
        parts.push_back(filter.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    std::vector<backend::FileFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) filters.push_back({parts[i], parts[i + 1]});
    return filters;
}

// The folder the dialog opens in: the one asked for while it exists, else the user's.
std::string OpeningFolder(const std::string& initialDir) {
    if (!initialDir.empty() && backend::FolderExists(initialDir)) return initialDir;
    for (backend::UserFolder candidate : {backend::UserFolder::Music, backend::UserFolder::Home}) {
        const std::string folder = backend::UserFolderPath(candidate);
        if (!folder.empty() && backend::FolderExists(folder)) return folder;
    }
    return {};
}

}  // namespace

bool TOpenDialog::Execute() {
    auto* form = dynamic_cast<TForm*>(Owner());
    backend::OpenFileDialogDesc desc{ParseFilter(filter_), OpeningFolder(initialDir_)};
    std::string chosen;
    // The dialog belongs to the owning form, or to the application's window if the owner is not a
    // form. When it returns false, fileName_ keeps its earlier value.
    if (!backend::GetOpenFileName(form ? form->Handle() : Application->Handle(), desc, chosen)) return false;
    fileName_ = chosen;
    return true;
}

void TOpenDialog::SetProperty(const std::string& property, const LayoutValue& value) {
    if (property == "Filter") filter_ = value.AsString();
    else if (property == "InitialDir") initialDir_ = value.AsString();
    else TComponent::SetProperty(property, value);
}

std::string MediaFilePatterns() { return backend::MediaFilePatterns(); }

}  // namespace cl
