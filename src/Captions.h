// The program's own texts that more than one place shows. They are its captions, not its
// version number: they stay as they are when the version in CMakeLists.txt moves on.
#pragma once

// The windows' and the message boxes' title, the application's title and the tray tip.
inline constexpr const char* kProgramTitle = "パウザロ 2.0.0";
// The main window's heading outside a break.
inline constexpr const char* kProgramName = "パウザロ";
// The main window's second line before the first break.
inline constexpr const char* kVersionLine = "Quellmark 2.0.0";
// The main window's button while the break interval counts down.
inline constexpr const char* kCountdownButtonCaption = "最小化";
