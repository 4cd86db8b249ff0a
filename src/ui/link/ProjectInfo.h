// What the information window says about the program, kept in one place.
#pragma once

namespace zrk71::about {

inline constexpr char kProgramName[] = "ZRK-71";
inline constexpr char kProgramVersion[] = "v2.04";
inline constexpr char kDescription[] = "Program do konfiguracji terminala ZRK-71.";

// The maker's and the author's contact data: none is known to the project,
// and the window shows no made-up ones; it shows a contact line only when its
// value is filled in here.
inline constexpr char kMakerName[] = "";
inline constexpr char kMakerAddress[] = "";
inline constexpr char kMakerPhone[] = "";
inline constexpr char kMakerFax[] = "";
inline constexpr char kMakerMail[] = "";
inline constexpr char kMakerWeb[] = "";

inline constexpr char kAuthorName[] = "";
inline constexpr char kAuthorPhone[] = "";
inline constexpr char kAuthorMail[] = "";

} // namespace zrk71::about
