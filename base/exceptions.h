#pragma once

#include <QString>

#include <stdexcept>

// The program's exceptions. Each carries a user-readable message; what() holds it as UTF-8.
class EBaseException : public std::runtime_error
{
public:
    explicit EBaseException(const QString &message);
    [[nodiscard]] QString message() const;
};

// A text that does not convert to the number or value asked for.
class EConvertError : public EBaseException
{
public:
    using EBaseException::EBaseException;
};

// A file that cannot be opened for reading.
class EFOpenError : public EBaseException
{
public:
    using EBaseException::EBaseException;
};

// A file that cannot be created or written.
class EFCreateError : public EBaseException
{
public:
    using EBaseException::EBaseException;
};

// A file or stream that cannot be read to its end: a read failed, or it ended early.
class EReadError : public EBaseException
{
public:
    using EBaseException::EBaseException;
};

// A failed operating-system call; errorCode() is the errno value (0 when unknown).
class EOSError : public EBaseException
{
public:
    EOSError(const QString &message, int errorCode);
    // The message of errno with the system's text for it.
    [[nodiscard]] static EOSError fromErrno(int errorCode);
    [[nodiscard]] int errorCode() const { return m_errorCode; }

private:
    int m_errorCode = 0;
};
