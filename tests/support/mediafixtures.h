#pragma once

#include <QList>
#include <QString>

// Small media files for the tests, made by the installed ffmpeg from its lavfi sources
// (testsrc, sine), never copied from anywhere.

struct TestChapter
{
    QString title; // any text, line breaks, "=", ";", "#" and backslashes included; may be empty
    int startMs = 0;
    int endMs = 0;
};

struct TestMediaSpec
{
    double seconds = 1.0;
    bool video = true;
    int width = 160;
    int height = 120;
    int frameRate = 10;
    int audioStreams = 1;
    int sampleRate = 44100;
    QList<TestChapter> chapters;
    // Extra output options (codecs, ...); otherwise ffmpeg picks its defaults for the extension.
    QStringList outputOptions;
};

// The ffmpeg on PATH; empty when there is none.
[[nodiscard]] QString TestFFmpegPath();

// Writes the file (its extension chooses the container) and returns an empty text, or the reason
// it could not be made (ffmpeg's own output).
[[nodiscard]] QString GenerateTestMedia(const QString &fileName, const TestMediaSpec &spec = {});

struct TestMediaFile
{
    QString fileName;
    TestMediaSpec spec;
};

// The same for several files, all written by one ffmpeg run: starting ffmpeg costs far more than
// writing these small files.
[[nodiscard]] QString GenerateTestMediaFiles(const QList<TestMediaFile> &files);

// The text of a recorded report or banner (UTF-8); the test run stops when it cannot be read.
[[nodiscard]] QString RecordedText(const QString &path);
