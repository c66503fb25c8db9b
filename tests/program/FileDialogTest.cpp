// The file dialog of the sound schedule dialog: what it offers and where it opens.
#include <classlib/Dialogs.h>

#include <filesystem>

#include "CaseName.h"
#include "ProgramFixture.h"
#include "Unit1.h"
#include "Unit3.h"

namespace {

class FileDialogTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        StartAndPassStartup();
        cl::Application->Dispatch([] { Form1->N1Click(nullptr); });
    }
    // A folder of the test's own, made when `made`; its name ends with a separator.
    std::string Folder(const std::string& name, bool made) const {
        const std::filesystem::path folder = Dir() / name;
        if (made) std::filesystem::create_directories(folder);
        return folder.string() + "/";
    }
    static cl::backend::OpenFileDialogDesc Browse(const std::string& button) {
        sim::AnswerOpenDialog(std::nullopt);
        EXPECT_TRUE(sim::Click("Form3", button));
        return sim::OpenDialogsShown().empty() ? cl::backend::OpenFileDialogDesc{} : sim::OpenDialogsShown().back();
    }
};

TEST_F(FileDialogTest, OffersTheSoundsThePlayerPlaysThenAllFiles) {
    const cl::backend::OpenFileDialogDesc shown = Browse("Button4");
    ASSERT_EQ(shown.filters.size(), 2u);
    EXPECT_EQ(shown.filters[0].description, "サウンド ファイル");
    EXPECT_EQ(shown.filters[0].patterns, cl::MediaFilePatterns());
    EXPECT_NE(shown.filters[0].patterns.find("*.wav"), std::string::npos);
    EXPECT_EQ(shown.filters[1].description, "すべてのファイル");
    EXPECT_EQ(shown.filters[1].patterns, "*.*");
}

// Where the dialog opens: the folder of the row's file while it exists, else the user's
// music folder, else the home folder, else where the platform chooses.
struct OpeningFolderCase {
    const char* name;
    const char* rowFile;  // in the folder "row" unless empty
    bool rowFolder, music, home;
    const char* opensIn;  // "row", "music", "home" or "" (the platform's choice)
};
const OpeningFolderCase kOpeningFolderCases[] = {
    {"the folder of the row's file", "chime.wav", true, true, true, "row"},
    {"the folder of a row's file that is gone", "gone.wav", true, false, false, "row"},
    {"the music folder when the row's folder is gone", "chime.wav", false, true, true, "music"},
    {"the music folder for an empty row", "", true, true, true, "music"},
    {"the home folder without a music folder", "chime.wav", false, false, true, "home"},
    {"the platform's choice without any", "", false, false, false, ""},
};
class OpeningFolderTest : public FileDialogTest, public ::testing::WithParamInterface<OpeningFolderCase> {};

TEST_P(OpeningFolderTest, OpensInTheRowsFolderElseTheUsers) {
    const OpeningFolderCase& c = GetParam();
    const std::string row = Folder("row", c.rowFolder), music = Folder("music", c.music), home = Folder("home", c.home);
    sim::SetUserFolders(music, home);
    const std::string rowFile = *c.rowFile ? row + c.rowFile : "";
    ASSERT_TRUE(sim::Type("Form3", "Edit3", rowFile));
    const std::string opensIn = c.opensIn;
    const std::string expected = opensIn == "row" ? row : opensIn == "music" ? music : opensIn == "home" ? home : "";
    EXPECT_EQ(Browse("Button5").folder, expected);
    EXPECT_EQ(Text("Form3", "Edit3"), "") << "a cancelled dialog empties the row, as ever";
}
INSTANTIATE_TEST_SUITE_P(Folders, OpeningFolderTest, ::testing::ValuesIn(kOpeningFolderCases), NameOfCase());

// Each browse button asks about its own row's file, the start-up and fallback rows too.
TEST_F(FileDialogTest, EachButtonOpensInItsOwnRowsFolder) {
    const std::string first = Folder("first", true), last = Folder("last", true);
    ASSERT_TRUE(sim::Type("Form3", "Edit1", first + "start.wav"));
    ASSERT_TRUE(sim::Type("Form3", "Edit10", last + "fallback.wav"));
    sim::AnswerOpenDialog(last + "chosen.wav");
    ASSERT_TRUE(sim::Click("Form3", "Button12"));
    EXPECT_EQ(sim::OpenDialogsShown().back().folder, last);
    EXPECT_EQ(Text("Form3", "Edit10"), last + "chosen.wav") << "the chosen file's full path";
    EXPECT_EQ(Browse("Button3").folder, first);
}

}  // namespace
