#pragma once

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>

// The MediaInfo library, loaded at run time: one media file opened through its C interface.

struct TMediaInfoLib;

// The library ended a reader program on fileName (the program crashed reading it): until the file
// changes, TMediaInfoHandle::open refuses it, so that the library cannot end this program on it too.
void AvoidFileForTheLibrary(const QString &fileName);

// The stream kinds in the library's own numbering.
enum class TMediaInfoStreamKind : int { General = 0, Video, Audio, Text, Other, Image, Menu };

// Turns at the library's global options ("Complete", "Output"), which shape the report of every
// handle. Readers that want them as the facts readers do ("Complete" "0", text output) share the
// library and read side by side; a reader that sets others (a report) reads alone, once the readers
// before it are done. Readers that come while it waits wait behind it, so that a long run of facts
// readers (a list of thousands of files) does not hold a report off. Usable with std::unique_lock
// (alone) and std::shared_lock (sharing).
class TMediaInfoTurns
{
public:
    void lock();
    void unlock();
    void lock_shared();
    void unlock_shared();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_sharing = 0;      // readers reading side by side
    int m_waitingAlone = 0; // readers waiting to read alone
    bool m_alone = false;   // a reader reads alone
};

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
    // is not a regular file with content, the library ended a reader program on it (see
    // AvoidFileForTheLibrary), or the library cannot open it. Nothing is reported: without the
    // library the readers simply learn nothing.
    [[nodiscard]] static std::unique_ptr<TMediaInfoHandle> open(const QString &libraryPath, const QString &fileName);

    ~TMediaInfoHandle();
    TMediaInfoHandle(const TMediaInfoHandle &) = delete;
    TMediaInfoHandle &operator=(const TMediaInfoHandle &) = delete;

    // Readers on several threads take turns at the library's global options (see TMediaInfoTurns):
    // each holds its turn from opening its handle until the handle is gone, so that its options stay
    // as it set them. lockLibrary: alone, with options of its own; shareLibrary: beside the others
    // that set "Complete" to "0" and the text output, as every one of them does.
    [[nodiscard]] static std::unique_lock<TMediaInfoTurns> lockLibrary();
    [[nodiscard]] static std::shared_lock<TMediaInfoTurns> shareLibrary();

    // Sets one of the library's global options ("Complete", "Output", ...), which stay set for every
    // handle; the library's answer (empty for most options). Hold a turn around it.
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
