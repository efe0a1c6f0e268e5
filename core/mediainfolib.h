#pragma once

#include <QString>

#include <memory>
#include <mutex>

// The MediaInfo library, loaded at run time: one media file opened through its C interface.

struct TMediaInfoLib;

// The stream kinds in the library's own numbering.
enum class TMediaInfoStreamKind : int { General = 0, Video, Audio, Text, Other, Image, Menu };

// One media file opened with the library. The library's handle is closed and released when this
// object goes, whatever happened in between.
//
// Each library path is loaded once and kept for the rest of the run; a path that cannot be loaded,
// or a library that lacks one of the functions used here, is remembered as unusable.
// Every call into the library runs with UTF-8 for wide-text conversion and the C number format,
// whatever the process locale is: the library turns the wide file name into a byte name with the
// C library's current locale, so a "C" locale would make it fail on non-ASCII names.
class TMediaInfoHandle
{
public:
    // The opened file; nullptr when libraryPath names no file, the library cannot be used, fileName
    // is not a regular file with content, or the library cannot open it. Nothing is reported:
    // without the library the readers simply learn nothing.
    [[nodiscard]] static std::unique_ptr<TMediaInfoHandle> open(const QString &libraryPath, const QString &fileName);

    ~TMediaInfoHandle();
    TMediaInfoHandle(const TMediaInfoHandle &) = delete;
    TMediaInfoHandle &operator=(const TMediaInfoHandle &) = delete;

    // Readers on several threads take turns at the library: each holds this lock from opening its
    // handle until the handle is gone. The global options shape the report of every handle, so a
    // reader's options stay as it set them; and the library serialises its calls inside anyway,
    // where readers calling in turn by turn would only contend.
    [[nodiscard]] static std::unique_lock<std::mutex> lockLibrary();

    // Sets one of the library's global options ("Complete", "Output", ...), which stay set for every
    // handle; the library's answer (empty for most options). Hold lockLibrary() around it.
    QString setOption(const QString &name, const QString &value) const;
    // The report in the format of the "Output" option.
    [[nodiscard]] QString inform() const;
    // The text of one parameter of one stream; empty when the stream or the parameter is unknown.
    [[nodiscard]] QString get(TMediaInfoStreamKind kind, int streamNumber, const QString &parameter) const;

private:
    TMediaInfoHandle(const TMediaInfoLib &lib, void *handle);

    const TMediaInfoLib &m_lib;
    void *m_handle;
};

// Loads the library now, as its first reader would, so that the readers find it loaded (a reader
// meanwhile waits for the load in progress); for a thread beside the program's start. Nothing
// happens when libraryPath names no file.
void LoadMediaInfoLibrary(const QString &libraryPath);

// The library's answer to its "Info_Version" option ("MediaInfoLib - v23.04"); empty when the
// library cannot be loaded.
[[nodiscard]] QString MediaInfoLibraryVersion(const QString &libraryPath);

// The library's "Output" values used by the readers.
inline constexpr QLatin1StringView MediaInfoOutputText("Text");
inline constexpr QLatin1StringView MediaInfoOutputJson("JSON");
inline constexpr QLatin1StringView MediaInfoOutputHtml("HTML");
