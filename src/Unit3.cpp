#include "Unit3.h"

#include <algorithm>
#include <cstring>

#include "Captions.h"
#include "Tracking.h"
#include "Unit1.h"

TForm3* Form3;

namespace {
constexpr std::size_t kMaxPathBytes = sizeof SoundEntry::path - 1;

// Hours and minutes as the spin edits read them; a value typed beyond the range that
// has not yet been clamped must not overflow the 32-bit arithmetic.
std::int64_t SecondOfDay(std::int64_t hour, std::int64_t minute, std::int64_t second) {
    return hour * 3600 + minute * 60 + second;
}

// A row's range as stored: from the first second of its start minute to the last second
// of its end minute. A row is stored only when its end is after its start, so a range
// ends at or after its start minute; a night takes two rows.
struct TimedRange {
    std::int32_t startSecond, endSecond;
    bool InOrder() const { return endSecond > startSecond; }
};

TimedRange RangeOf(cl::TCSpinEdit* startHour, cl::TCSpinEdit* startMinute, cl::TCSpinEdit* endHour,
                   cl::TCSpinEdit* endMinute) {
    return {static_cast<std::int32_t>(SecondOfDay(startHour->Value(), startMinute->Value(), 0)),
            static_cast<std::int32_t>(SecondOfDay(endHour->Value(), endMinute->Value(), 59))};
}

const char* const kTimedRowNames[] = {"1", "2", "3", "4", "5", "6", "7", "8"};

std::string PathBytes(const SoundEntry& entry) { return std::string(entry.path, strnlen(entry.path, sizeof entry.path)); }

// A path that fills the whole field (a damaged file's) goes back as it came, without
// a terminator; every other path gets its zero byte and the rest of the field stays.
void StorePath(SoundEntry& entry, const std::string& ansi) {
    std::memcpy(entry.path, ansi.data(), std::min(ansi.size(), sizeof entry.path));
    if (ansi.size() < sizeof entry.path) entry.path[ansi.size()] = '\0';
}
}  // namespace

TForm3::TForm3(cl::TComponent* Owner) : cl::TForm(Owner) {
    LoadLayout("Form3", cl::LayoutBindings()
                            .Field("CheckBox1", CheckBox1)
                            .Field("Edit1", Edit1)
                            .Field("Button3", Button3)
                            .Field("Label1", Label1)
                            .Field("Label2", Label2)
                            .Field("Label3", Label3)
                            .Field("Label4", Label4)
                            .Field("CSpinEdit1", CSpinEdit1)
                            .Field("CSpinEdit2", CSpinEdit2)
                            .Field("CSpinEdit3", CSpinEdit3)
                            .Field("CSpinEdit4", CSpinEdit4)
                            .Field("Label5", Label5)
                            .Field("Edit2", Edit2)
                            .Field("Button4", Button4)
                            .Field("CSpinEdit5", CSpinEdit5)
                            .Field("CSpinEdit6", CSpinEdit6)
                            .Field("CSpinEdit7", CSpinEdit7)
                            .Field("CSpinEdit8", CSpinEdit8)
                            .Field("Label6", Label6)
                            .Field("Edit3", Edit3)
                            .Field("Button5", Button5)
                            .Field("CSpinEdit9", CSpinEdit9)
                            .Field("CSpinEdit10", CSpinEdit10)
                            .Field("CSpinEdit11", CSpinEdit11)
                            .Field("CSpinEdit12", CSpinEdit12)
                            .Field("Label7", Label7)
                            .Field("Edit4", Edit4)
                            .Field("Button6", Button6)
                            .Field("CSpinEdit13", CSpinEdit13)
                            .Field("CSpinEdit14", CSpinEdit14)
                            .Field("CSpinEdit15", CSpinEdit15)
                            .Field("CSpinEdit16", CSpinEdit16)
                            .Field("Label8", Label8)
                            .Field("Edit5", Edit5)
                            .Field("Button7", Button7)
                            .Field("CSpinEdit17", CSpinEdit17)
                            .Field("CSpinEdit18", CSpinEdit18)
                            .Field("CSpinEdit19", CSpinEdit19)
                            .Field("CSpinEdit20", CSpinEdit20)
                            .Field("Label9", Label9)
                            .Field("Edit6", Edit6)
                            .Field("Button8", Button8)
                            .Field("CSpinEdit21", CSpinEdit21)
                            .Field("CSpinEdit22", CSpinEdit22)
                            .Field("CSpinEdit23", CSpinEdit23)
                            .Field("CSpinEdit24", CSpinEdit24)
                            .Field("Label10", Label10)
                            .Field("Edit7", Edit7)
                            .Field("Button9", Button9)
                            .Field("CSpinEdit25", CSpinEdit25)
                            .Field("CSpinEdit26", CSpinEdit26)
                            .Field("CSpinEdit27", CSpinEdit27)
                            .Field("CSpinEdit28", CSpinEdit28)
                            .Field("Label11", Label11)
                            .Field("Edit8", Edit8)
                            .Field("Button10", Button10)
                            .Field("CSpinEdit29", CSpinEdit29)
                            .Field("CSpinEdit30", CSpinEdit30)
                            .Field("CSpinEdit31", CSpinEdit31)
                            .Field("CSpinEdit32", CSpinEdit32)
                            .Field("Label12", Label12)
                            .Field("Edit9", Edit9)
                            .Field("Button11", Button11)
                            .Field("CheckBox2", CheckBox2)
                            .Field("Edit10", Edit10)
                            .Field("Button12", Button12)
                            .Field("Button1", Button1)
                            .Field("Button2", Button2)
                            .Field("OpenDialog1", OpenDialog1)
                            .Handler("FormShow", this, &TForm3::FormShow)
                            .Handler("Button1Click", this, &TForm3::Button1Click)
                            .Handler("Button2Click", this, &TForm3::Button2Click)
                            .Handler("Button3Click", this, &TForm3::Button3Click)
                            .Handler("Button4Click", this, &TForm3::Button4Click)
                            .Handler("Button5Click", this, &TForm3::Button5Click)
                            .Handler("Button6Click", this, &TForm3::Button6Click)
                            .Handler("Button7Click", this, &TForm3::Button7Click)
                            .Handler("Button8Click", this, &TForm3::Button8Click)
                            .Handler("Button9Click", this, &TForm3::Button9Click)
                            .Handler("Button10Click", this, &TForm3::Button10Click)
                            .Handler("Button11Click", this, &TForm3::Button11Click)
                            .Handler("Button12Click", this, &TForm3::Button12Click));
    OpenDialog1->SetFilter("サウンド ファイル|" + cl::MediaFilePatterns() + "|すべてのファイル|*.*");
}

void TForm3::ShowTracked() { ShowTrackedForm(this); }
void TForm3::HideTracked() { HideTrackedForm(this); }

TForm3::TimedRow TForm3::Row(int k) const {
    switch (k) {
        case 1: return {CSpinEdit1, CSpinEdit2, CSpinEdit3, CSpinEdit4, Edit2};
        case 2: return {CSpinEdit5, CSpinEdit6, CSpinEdit7, CSpinEdit8, Edit3};
        case 3: return {CSpinEdit9, CSpinEdit10, CSpinEdit11, CSpinEdit12, Edit4};
        case 4: return {CSpinEdit13, CSpinEdit14, CSpinEdit15, CSpinEdit16, Edit5};
        case 5: return {CSpinEdit17, CSpinEdit18, CSpinEdit19, CSpinEdit20, Edit6};
        case 6: return {CSpinEdit21, CSpinEdit22, CSpinEdit23, CSpinEdit24, Edit7};
        case 7: return {CSpinEdit25, CSpinEdit26, CSpinEdit27, CSpinEdit28, Edit8};
        case 8: return {CSpinEdit29, CSpinEdit30, CSpinEdit31, CSpinEdit32, Edit9};
    }
    return {};
}

void TForm3::FormShow(cl::TObject*) {
    if (!SoundSchedule.configured) return;
    const SoundEntry& startup = SoundSchedule.entries[kStartupEntry];
    CheckBox1->SetChecked(startup.enabled != 0);
    if (startup.enabled) ShowPath(startup, Edit1);
    for (int k = kFirstTimedEntry; k <= kLastTimedEntry; ++k) {
        TimedRow row = Row(k);
        ShowTimedEntry(SoundSchedule.entries[k], row.startHour, row.startMinute, row.endHour, row.endMinute, row.edit);
    }
    const SoundEntry& fallback = SoundSchedule.entries[kFallbackEntry];
    CheckBox2->SetChecked(fallback.enabled != 0);
    if (fallback.enabled) ShowPath(fallback, Edit10);
}

void TForm3::ShowTimedEntry(const SoundEntry& entry, cl::TCSpinEdit* startHour, cl::TCSpinEdit* startMinute,
                            cl::TCSpinEdit* endHour, cl::TCSpinEdit* endMinute, cl::TEdit* edit) {
    if (entry.enabled == 1) {
        // In 64 bits: a damaged file's end second near the 32-bit minimum must not
        // overflow. Hours and minutes come out in the 32-bit range, truncated as ever.
        const std::int64_t start = std::int64_t{entry.startSecond} / 60;
        const std::int64_t end = (std::int64_t{entry.endSecond} - 59) / 60;
        startHour->SetValue(static_cast<cl::Longint>(start / 60));
        startMinute->SetValue(static_cast<cl::Longint>(start % 60));
        endHour->SetValue(static_cast<cl::Longint>(end / 60));
        endMinute->SetValue(static_cast<cl::Longint>(end % 60));
        ShowPath(entry, edit);
    } else {
        startHour->SetValue(0);
        startMinute->SetValue(0);
        endHour->SetValue(0);
        endMinute->SetValue(0);
    }
}

bool TForm3::ReadFixedEntry(SoundEntry& entry, cl::TCheckBox* checkBox, cl::TEdit* edit) {
    if (!checkBox->Checked()) {
        entry.enabled = 0;
        return false;
    }
    const std::string text = edit->Text();
    StorePath(entry, AnsiPath(edit));
    entry.enabled = text.empty() ? 0 : 1;
    return entry.enabled != 0;
}

bool TForm3::ReadTimedEntry(SoundEntry& entry, cl::TCSpinEdit* startHour, cl::TCSpinEdit* startMinute,
                            cl::TCSpinEdit* endHour, cl::TCSpinEdit* endMinute, cl::TEdit* edit) {
    const TimedRange range = RangeOf(startHour, startMinute, endHour, endMinute);
    entry.startSecond = range.startSecond;
    entry.endSecond = range.endSecond;
    if (range.InOrder()) {
        const std::string text = edit->Text();
        StorePath(entry, AnsiPath(edit));
        if (!text.empty()) {
            entry.enabled = 1;
            return true;
        }
    }
    entry.startSecond = 0;
    entry.endSecond = 0;
    startHour->SetValue(0);
    startMinute->SetValue(0);
    endHour->SetValue(0);
    endMinute->SetValue(0);
    entry.enabled = 0;
    return false;
}

// A row with a file whose range ends before it starts (a night, such as 22:00～5:00) is
// not thrown away: the user is told which row it is, and nothing is stored. A row
// without a file loses nothing and is cleared as any row without a file.
bool TForm3::RangesInOrder() {
    for (int k = kFirstTimedEntry; k <= kLastTimedEntry; ++k) {
        const TimedRow row = Row(k);
        if (row.edit->Text().empty() || RangeOf(row.startHour, row.startMinute, row.endHour, row.endMinute).InOrder())
            continue;
        cl::Application->MessageBox(std::string("時刻の範囲（") + kTimedRowNames[k - 1] +
                                        "）は、終わりが始まりより前になっています。\n日付をまたぐ時間帯は、"
                                        "23:59 までと 0:00 からの 2 行に分けて指定してください。",
                                    kProgramTitle, cl::winapi::MB_OK | cl::winapi::MB_ICONSTOP);
        return false;
    }
    return true;
}

// Every file name that the set action would store must fit its entry in the system's
// code page; otherwise the user is told which one, and nothing is stored. The ranges are
// in order by now, so every timed row's name is one to store.
bool TForm3::PathsFit() {
    struct Stored {
        const char* row;
        cl::TEdit* edit;
        bool stored;
    };
    std::vector<Stored> rows = {{"起動時", Edit1, CheckBox1->Checked()}};
    for (int k = kFirstTimedEntry; k <= kLastTimedEntry; ++k) rows.push_back({kTimedRowNames[k - 1], Row(k).edit, true});
    rows.push_back({"設定時刻以外", Edit10, CheckBox2->Checked()});
    for (const Stored& row : rows) {
        if (!row.stored || Unedited(row.edit)) continue;
        std::optional<std::string> ansi = cl::Utf8ToAnsi(row.edit->Text());
        const char* problem = nullptr;
        if (!ansi) problem = "このシステムでは使えない文字が含まれています。";
        else if (ansi->size() > kMaxPathBytes) problem = "長すぎます（511 バイトまで）。";
        if (!problem) continue;
        cl::Application->MessageBox(std::string("ファイル名（") + row.row + "）に" + problem, kProgramTitle,
                                    cl::winapi::MB_OK | cl::winapi::MB_ICONSTOP);
        return false;
    }
    return true;
}

// The edit shows the entry's path; what it showed is remembered with the bytes behind
// it, so that a path the user leaves alone is stored back byte for byte, even one that
// is no valid text in the ANSI code page (which only a damaged file holds).
void TForm3::ShowPath(const SoundEntry& entry, cl::TEdit* edit) {
    const std::string ansi = PathBytes(entry);
    edit->SetText(cl::AnsiToUtf8(ansi));
    shownPaths_[edit] = {edit->Text(), ansi};
}

bool TForm3::Unedited(cl::TEdit* edit) const {
    auto shown = shownPaths_.find(edit);
    return shown != shownPaths_.end() && shown->second.text == edit->Text();
}

// Unedited text keeps its bytes; edited text is converted (PathsFit has made sure that
// it converts and fits).
std::string TForm3::AnsiPath(cl::TEdit* edit) const {
    if (Unedited(edit)) return shownPaths_.at(edit).ansi;
    std::string ansi = cl::Utf8ToAnsi(edit->Text()).value_or(std::string());
    if (ansi.size() > kMaxPathBytes) ansi.clear();
    return ansi;
}

void TForm3::Button1Click(cl::TObject*) {
    if (!RangesInOrder() || !PathsFit()) return;
    bool anyEnabled = ReadFixedEntry(SoundSchedule.entries[kStartupEntry], CheckBox1, Edit1);
    for (int k = kFirstTimedEntry; k <= kLastTimedEntry; ++k) {
        TimedRow row = Row(k);
        anyEnabled |= ReadTimedEntry(SoundSchedule.entries[k], row.startHour, row.startMinute, row.endHour,
                                     row.endMinute, row.edit);
    }
    anyEnabled |= ReadFixedEntry(SoundSchedule.entries[kFallbackEntry], CheckBox2, Edit10);
    if (anyEnabled) {
        SoundSchedule.configured = 1;
        Form1->SaveSettings();
    }
    HideTracked();
}

void TForm3::Button2Click(cl::TObject*) { HideTracked(); }

// The dialog opens in the folder of the row's file, while there is one (else in the
// user's music folder).
void TForm3::Browse(cl::TEdit* edit) {
    const std::string path = edit->Text();
    const std::size_t separator = path.find_last_of("\\/");
    OpenDialog1->SetInitialDir(separator == std::string::npos ? std::string() : path.substr(0, separator + 1));
    if (OpenDialog1->Execute()) edit->SetText(OpenDialog1->FileName());
    else edit->SetText("");
}

void TForm3::Button3Click(cl::TObject*) { Browse(Edit1); }
void TForm3::Button4Click(cl::TObject*) { Browse(Edit2); }
void TForm3::Button5Click(cl::TObject*) { Browse(Edit3); }
void TForm3::Button6Click(cl::TObject*) { Browse(Edit4); }
void TForm3::Button7Click(cl::TObject*) { Browse(Edit5); }
void TForm3::Button8Click(cl::TObject*) { Browse(Edit6); }
void TForm3::Button9Click(cl::TObject*) { Browse(Edit7); }
void TForm3::Button10Click(cl::TObject*) { Browse(Edit8); }
void TForm3::Button11Click(cl::TObject*) { Browse(Edit9); }
void TForm3::Button12Click(cl::TObject*) { Browse(Edit10); }
