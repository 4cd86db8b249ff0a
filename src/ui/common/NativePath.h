// The bytes of a path that the window holds as text: a name from a file
// dialog, or one from the command line shown in the window.
//
// Qt turns a file name into text with the locale's encoding and puts U+FFFD
// where a byte does not decode ("bad\xff.zrk" becomes "bad\uFFFD.zrk"), and
// QFile::encodeName does not give the byte back. Such a name is found again
// among the entries of its folder: the one entry whose name decodes to the
// text. So Otwórz opens the file the dialog showed and Zapisz replaces it,
// instead of "no such file" or a second file named with U+FFFD.
#pragma once

#include <QString>

#include <filesystem>

namespace zrk71 {

// The path as the file system takes it. A component holding U+FFFD that
// matches exactly one entry of its folder is that entry's bytes; otherwise
// (a new name, or two entries that decode alike) the encoded text. On Windows
// the wide text itself.
std::filesystem::path NativePath(const QString &path);

// A path as the window shows it: the bytes decoded as Qt decodes file names,
// or on Windows the wide name.
QString ShownPath(const std::filesystem::path &path);

} // namespace zrk71
