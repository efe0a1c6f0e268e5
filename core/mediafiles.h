#pragma once

#include <QString>
#include <QStringList>

// The media files the program accepts, by extension.

// The supported extensions, upper case, without the dot, in the order the open dialog lists them.
[[nodiscard]] const QStringList &SupportedMediaExtensions();

// True when the extension after the last "." of the name (compared without regard to case) is
// supported: "a.Mkv" is, "a.mkv.part" and a name without extension are not.
[[nodiscard]] bool IsSupportedMediaFile(const QString &fileName);
