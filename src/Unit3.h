// The sound schedule dialog: the start-up file, eight time ranges of the day with their
// files, and the fallback file.
#pragma once

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/Spin.h>
#include <classlib/StdCtrls.h>

#include <map>
#include <string>

#include "Settings.h"

// FormShow fills the controls from SoundSchedule. Button1Click first runs RangesInOrder and
// PathsFit; if either refuses, the dialog stays open and the schedule is untouched. Otherwise the
// Read methods copy the rows into the schedule. Button2Click hides the dialog without storing
// anything.
class TForm3 : public cl::TForm {
  public:
    cl::TCheckBox* CheckBox1 = nullptr;
    cl::TEdit* Edit1 = nullptr;
    cl::TButton* Button3 = nullptr;
    cl::TLabel* Label1 = nullptr;
    cl::TLabel* Label2 = nullptr;
    cl::TLabel* Label3 = nullptr;
    cl::TLabel* Label4 = nullptr;
    // The spin edits go in fours: start hour, start minute, end hour, end minute. Timed row k has
    // CSpinEdit(4k-3) to CSpinEdit(4k), Edit(k+1) and Button(k+3); row 3 has 9 to 12, Edit4 and
    // Button6.
    cl::TCSpinEdit* CSpinEdit1 = nullptr;
    cl::TCSpinEdit* CSpinEdit2 = nullptr;
    cl::TCSpinEdit* CSpinEdit3 = nullptr;
    cl::TCSpinEdit* CSpinEdit4 = nullptr;
    cl::TLabel* Label5 = nullptr;
    cl::TEdit* Edit2 = nullptr;
    cl::TButton* Button4 = nullptr;
    cl::TCSpinEdit* CSpinEdit5 = nullptr;
    cl::TCSpinEdit* CSpinEdit6 = nullptr;
    cl::TCSpinEdit* CSpinEdit7 = nullptr;
    cl::TCSpinEdit* CSpinEdit8 = nullptr;
    cl::TLabel* Label6 = nullptr;
    cl::TEdit* Edit3 = nullptr;
    cl::TButton* Button5 = nullptr;
    cl::TCSpinEdit* CSpinEdit9 = nullptr;
    cl::TCSpinEdit* CSpinEdit10 = nullptr;
    cl::TCSpinEdit* CSpinEdit11 = nullptr;
    cl::TCSpinEdit* CSpinEdit12 = nullptr;
    cl::TLabel* Label7 = nullptr;
    cl::TEdit* Edit4 = nullptr;
    cl::TButton* Button6 = nullptr;
    cl::TCSpinEdit* CSpinEdit13 = nullptr;
    cl::TCSpinEdit* CSpinEdit14 = nullptr;
    cl::TCSpinEdit* CSpinEdit15 = nullptr;
    cl::TCSpinEdit* CSpinEdit16 = nullptr;
    cl::TLabel* Label8 = nullptr;
    cl::TEdit* Edit5 = nullptr;
    cl::TButton* Button7 = nullptr;
    cl::TCSpinEdit* CSpinEdit17 = nullptr;
    cl::TCSpinEdit* CSpinEdit18 = nullptr;
    cl::TCSpinEdit* CSpinEdit19 = nullptr;
    cl::TCSpinEdit* CSpinEdit20 = nullptr;
    cl::TLabel* Label9 = nullptr;
    cl::TEdit* Edit6 = nullptr;
    cl::TButton* Button8 = nullptr;
    cl::TCSpinEdit* CSpinEdit21 = nullptr;
    cl::TCSpinEdit* CSpinEdit22 = nullptr;
    cl::TCSpinEdit* CSpinEdit23 = nullptr;
    cl::TCSpinEdit* CSpinEdit24 = nullptr;
    cl::TLabel* Label10 = nullptr;
    cl::TEdit* Edit7 = nullptr;
    cl::TButton* Button9 = nullptr;
    cl::TCSpinEdit* CSpinEdit25 = nullptr;
    cl::TCSpinEdit* CSpinEdit26 = nullptr;
    cl::TCSpinEdit* CSpinEdit27 = nullptr;
    cl::TCSpinEdit* CSpinEdit28 = nullptr;
    cl::TLabel* Label11 = nullptr;
    cl::TEdit* Edit8 = nullptr;
    cl::TButton* Button10 = nullptr;
    cl::TCSpinEdit* CSpinEdit29 = nullptr;
    cl::TCSpinEdit* CSpinEdit30 = nullptr;
    cl::TCSpinEdit* CSpinEdit31 = nullptr;
    cl::TCSpinEdit* CSpinEdit32 = nullptr;
    cl::TLabel* Label12 = nullptr;
    cl::TEdit* Edit9 = nullptr;
    cl::TButton* Button11 = nullptr;
    cl::TCheckBox* CheckBox2 = nullptr;
    cl::TEdit* Edit10 = nullptr;
    cl::TButton* Button12 = nullptr;
    cl::TButton* Button1 = nullptr;
    cl::TButton* Button2 = nullptr;
    cl::TOpenDialog* OpenDialog1 = nullptr;

    void FormShow(cl::TObject* Sender);
    void Button1Click(cl::TObject* Sender);
    void Button2Click(cl::TObject* Sender);
    // From here to Button12Click, button n browses for Edit(n-2).
    void Button3Click(cl::TObject* Sender);
    void Button4Click(cl::TObject* Sender);
    void Button5Click(cl::TObject* Sender);
    void Button6Click(cl::TObject* Sender);
    void Button7Click(cl::TObject* Sender);
    void Button8Click(cl::TObject* Sender);
    void Button9Click(cl::TObject* Sender);
    void Button10Click(cl::TObject* Sender);
    void Button11Click(cl::TObject* Sender);
    void Button12Click(cl::TObject* Sender);

    explicit TForm3(cl::TComponent* Owner);
    void ShowTracked();
    void HideTracked();

    // Reads the start-up or fallback row into its entry; true when it is enabled.
    bool ReadFixedEntry(SoundEntry& entry, cl::TCheckBox* checkBox, cl::TEdit* edit);
    // Reads a time-range row into its entry; true when it is enabled.
    bool ReadTimedEntry(SoundEntry& entry, cl::TCSpinEdit* startHour, cl::TCSpinEdit* startMinute,
                        cl::TCSpinEdit* endHour, cl::TCSpinEdit* endMinute, cl::TEdit* edit);
    // Undoes the stored form: 32400 to 63059 shows as 9:00 to 17:30, the final 59 seconds being
    // taken off the end first. An entry that is not enabled shows zeros and leaves the edit's text
    // alone.
    void ShowTimedEntry(const SoundEntry& entry, cl::TCSpinEdit* startHour, cl::TCSpinEdit* startMinute,
                        cl::TCSpinEdit* endHour, cl::TCSpinEdit* endMinute, cl::TEdit* edit);

  private:
    struct TimedRow {
        cl::TCSpinEdit* startHour;
        cl::TCSpinEdit* startMinute;
        cl::TCSpinEdit* endHour;
        cl::TCSpinEdit* endMinute;
        cl::TEdit* edit;
    };
    // k is also the index into SoundSchedule.entries and runs from 1 to 8; any other value gives a
    // row of null pointers.
    TimedRow Row(int k) const;
    // A path shown in an edit: the text shown and the entry's bytes behind it.
    struct ShownPath {
        // Read back from the edit after it was set, so that Unedited compares like with like.
        std::string text;
        std::string ansi;
    };
    // Showing a path again replaces the edit's record. An edit without a record counts as edited.
    std::map<const cl::TEdit*, ShownPath> shownPaths_;
    void ShowPath(const SoundEntry& entry, cl::TEdit* edit);
    bool Unedited(cl::TEdit* edit) const;
    // Needs PathsFit to have passed: edited text that does not convert or is too long comes back
    // empty.
    std::string AnsiPath(cl::TEdit* edit) const;
    // Cancelling the file dialog empties the edit, and a row without a file is stored as disabled.
    void Browse(cl::TEdit* edit);
    // Stops at the first bad row. 9:00 to 9:00 passes, as 32400 to 32459; 22:00 to 5:00 is
    // refused, as 79200 to 18059.
    bool RangesInOrder();
    // Unedited paths are skipped, since their bytes came from an entry and fit it again.
    bool PathsFit();
};

extern TForm3* Form3;
