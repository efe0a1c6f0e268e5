#include "core/mediainfolib.h"

#include "base/files.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <dlfcn.h>
#include <locale.h>

#include <cstddef>
#include <map>
#include <string>

// The functions of the library's C interface that the readers call. Wide texts are wchar_t
// (UTF-32 on Linux); the enumerations of the interface are passed as int.
struct TMediaInfoLib
{
    using NewFn = void *(*)();
    using DeleteFn = void (*)(void *handle);
    using OpenFn = std::size_t (*)(void *handle, const wchar_t *fileName);
    using CloseFn = void (*)(void *handle);
    using InformFn = const wchar_t *(*)(void *handle, std::size_t reserved);
    using GetFn = const wchar_t *(*)(void *handle, int streamKind, std::size_t streamNumber, const wchar_t *parameter,
                                     int infoKind, int searchKind);
    using OptionFn = const wchar_t *(*)(void *handle, const wchar_t *option, const wchar_t *value);

    NewFn newHandle = nullptr;
    DeleteFn deleteHandle = nullptr;
    OpenFn open = nullptr;
    CloseFn close = nullptr;
    InformFn inform = nullptr;
    GetFn get = nullptr;
    OptionFn option = nullptr;
};

namespace {

// The library's kinds of info and of search used by MediaInfo_Get.
constexpr int InfoText = 1;
constexpr int SearchByName = 0;

template <typename Fn>
bool Resolve(void *module, const char *name, Fn &fn)
{
    fn = reinterpret_cast<Fn>(dlsym(module, name));
    return fn != nullptr;
}

// The loaded library, or nullptr when it cannot be loaded or lacks a function. The module is
// never unloaded: handles may outlive any one reader.
std::unique_ptr<TMediaInfoLib> LoadMediaInfoLib(const QString &libraryPath)
{
    void *module = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return nullptr;
    auto lib = std::make_unique<TMediaInfoLib>();
    const bool complete = Resolve(module, "MediaInfo_New", lib->newHandle)
                          && Resolve(module, "MediaInfo_Delete", lib->deleteHandle)
                          && Resolve(module, "MediaInfo_Open", lib->open)
                          && Resolve(module, "MediaInfo_Close", lib->close)
                          && Resolve(module, "MediaInfo_Inform", lib->inform)
                          && Resolve(module, "MediaInfo_Get", lib->get)
                          && Resolve(module, "MediaInfo_Option", lib->option);
    if (!complete) {
        dlclose(module);
        return nullptr;
    }
    return lib;
}

// Each path is loaded once; a failed load is remembered as nullptr.
const TMediaInfoLib *BoundLibrary(const QString &libraryPath)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<TMediaInfoLib>> libraries;
    const QMutexLocker locker(&mutex);
    auto found = libraries.find(libraryPath);
    if (found == libraries.end())
        found = libraries.emplace(libraryPath, LoadMediaInfoLib(libraryPath)).first;
    return found->second.get();
}

// The thread's locale switched to UTF-8 texts and C numbers while a library call runs.
class TLibraryLocaleScope
{
public:
    TLibraryLocaleScope() : m_saved(LibraryLocale() ? uselocale(LibraryLocale()) : nullptr) {}
    ~TLibraryLocaleScope()
    {
        if (m_saved)
            uselocale(m_saved);
    }
    TLibraryLocaleScope(const TLibraryLocaleScope &) = delete;
    TLibraryLocaleScope &operator=(const TLibraryLocaleScope &) = delete;

private:
    // Made once and kept for the run; nullptr on a system without a UTF-8 C locale, where the
    // process locale stays in force.
    static locale_t LibraryLocale()
    {
        static const locale_t locale = [] {
            locale_t made = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
            return made ? made : newlocale(LC_ALL_MASK, "C.utf8", locale_t(nullptr));
        }();
        return locale;
    }

    locale_t m_saved;
};

QString FromLibraryText(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// A global option of the library, set or asked. The library keeps the answer of every such call in
// one place for all threads: a call and the copy of its answer are made one at a time.
QString GlobalOption(const TMediaInfoLib &lib, const QString &name, const QString &value)
{
    static std::mutex answer;
    const std::wstring wideName = name.toStdWString();
    const std::wstring wideValue = value.toStdWString();
    const std::lock_guard<std::mutex> locker(answer);
    const TLibraryLocaleScope scope;
    // Without a handle the library sets its global options.
    return FromLibraryText(lib.option(nullptr, wideName.c_str(), wideValue.c_str()));
}

TMediaInfoTurns &LibraryTurns()
{
    static TMediaInfoTurns turns;
    return turns;
}

bool IsFileWithContent(const QString &fileName)
{
    const QFileInfo file(fileName);
    return file.isFile() && file.size() > 0;
}

// The files the library ended a reader program on, each with its stamp then.
std::mutex avoidedMutex;
QHash<QString, TFileStamp> avoidedFiles;

bool isAvoided(const QString &fileName)
{
    const std::lock_guard<std::mutex> locker(avoidedMutex);
    const auto avoided = avoidedFiles.constFind(fileName);
    return avoided != avoidedFiles.cend() && TFileStamp::of(fileName) == *avoided;
}

} // namespace

void AvoidFileForTheLibrary(const QString &fileName)
{
    const std::optional<TFileStamp> stamp = TFileStamp::of(fileName);
    if (!stamp)
        return;
    const std::lock_guard<std::mutex> locker(avoidedMutex);
    avoidedFiles.insert(fileName, *stamp);
}

std::unique_ptr<TMediaInfoHandle> TMediaInfoHandle::open(const QString &libraryPath, const QString &fileName)
{
    if (!QFileInfo(libraryPath).isFile() || !IsFileWithContent(fileName) || isAvoided(fileName))
        return nullptr;
    const TMediaInfoLib *lib = BoundLibrary(libraryPath);
    if (!lib)
        return nullptr;
    void *handle = nullptr;
    {
        const TLibraryLocaleScope scope;
        handle = lib->newHandle();
    }
    if (!handle)
        return nullptr;
    std::unique_ptr<TMediaInfoHandle> opened(new TMediaInfoHandle(*lib, handle));
    const std::wstring name = fileName.toStdWString();
    const TLibraryLocaleScope scope;
    if (lib->open(handle, name.c_str()) == 0)
        return nullptr;
    return opened;
}

TMediaInfoHandle::TMediaInfoHandle(const TMediaInfoLib &lib, void *handle) : m_lib(lib), m_handle(handle) {}

TMediaInfoHandle::~TMediaInfoHandle()
{
    const TLibraryLocaleScope scope;
    m_lib.close(m_handle);
    m_lib.deleteHandle(m_handle);
}

void TMediaInfoTurns::lock()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    ++m_waitingAlone;
    m_changed.wait(locker, [this] { return !m_alone && m_sharing == 0; });
    --m_waitingAlone;
    m_alone = true;
}

void TMediaInfoTurns::unlock()
{
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        m_alone = false;
    }
    m_changed.notify_all();
}

void TMediaInfoTurns::lock_shared()
{
    std::unique_lock<std::mutex> locker(m_mutex);
    m_changed.wait(locker, [this] { return !m_alone && m_waitingAlone == 0; });
    ++m_sharing;
}

void TMediaInfoTurns::unlock_shared()
{
    bool last = false;
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        last = --m_sharing == 0;
    }
    if (last)
        m_changed.notify_all();
}

std::unique_lock<TMediaInfoTurns> TMediaInfoHandle::lockLibrary()
{
    return std::unique_lock<TMediaInfoTurns>(LibraryTurns());
}

std::shared_lock<TMediaInfoTurns> TMediaInfoHandle::shareLibrary()
{
    return std::shared_lock<TMediaInfoTurns>(LibraryTurns());
}

QString TMediaInfoHandle::setOption(const QString &name, const QString &value) const
{
    return GlobalOption(m_lib, name, value);
}

QString TMediaInfoHandle::inform() const
{
    const TLibraryLocaleScope scope;
    return FromLibraryText(m_lib.inform(m_handle, 0));
}

QString TMediaInfoHandle::get(TMediaInfoStreamKind kind, int streamNumber, const QString &parameter) const
{
    if (streamNumber < 0)
        return QString();
    const std::wstring wideParameter = parameter.toStdWString();
    const TLibraryLocaleScope scope;
    return FromLibraryText(m_lib.get(m_handle, int(kind), std::size_t(streamNumber), wideParameter.c_str(), InfoText,
                                     SearchByName));
}

void LoadMediaInfoLibrary(const QString &libraryPath)
{
    if (QFileInfo(libraryPath).isFile())
        (void)BoundLibrary(libraryPath);
}

QString MediaInfoLibraryVersion(const QString &libraryPath)
{
    if (!QFileInfo(libraryPath).isFile())
        return QString();
    const TMediaInfoLib *lib = BoundLibrary(libraryPath);
    return lib ? GlobalOption(*lib, QStringLiteral("Info_Version"), QString()) : QString();
}
