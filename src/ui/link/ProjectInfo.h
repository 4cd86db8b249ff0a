// The maker's and author's data shown in the information window, kept in one
// place. They are the project's own neutral values (reserved example
// addresses), not those of any company or person.
#pragma once

namespace zrk71::about {

inline constexpr char kProgramName[] = "ZRK-71";
inline constexpr char kProgramVersion[] = "v2.04";
inline constexpr char kDescription[] = "Program do konfiguracji terminala ZRK-71.";

inline constexpr char kMakerName[] = "Projekt ZRK-71";
inline constexpr char kMakerAddress[] = "ul. Przykładowa 1, Miasto";
inline constexpr char kMakerPhone[] = "tel. +48 000 000 000";
inline constexpr char kMakerFax[] = "fax +48 000 000 001";
inline constexpr char kMakerMail[] = "kontakt@example.org";
inline constexpr char kMakerWeb[] = "https://www.example.org";

inline constexpr char kAuthorName[] = "Zespół Konfiguratora ZRK-71";
inline constexpr char kAuthorPhone[] = "+48 000 000 002";
inline constexpr char kAuthorMail[] = "autor@example.org";

} // namespace zrk71::about
