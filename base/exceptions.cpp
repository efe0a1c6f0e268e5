/*
 * Stores messages as UTF-8 in std::runtime_error, decodes them back, and builds errors from errno
 * values.
 */
#include "base/exceptions.h"

#include <cstring>

EBaseException::EBaseException(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString EBaseException::message() const
{
    return QString::fromUtf8(what());
}

EOSError::EOSError(const QString &message, int errorCode)
    : EBaseException(message), m_errorCode(errorCode)
{
}

EOSError EOSError::fromErrno(int errorCode)
{
    // Code 2 gives "System Error. Code: 2." with strerror's text on the next line.
    return EOSError(QStringLiteral("System Error. Code: %1.\n%2")
                        .arg(errorCode)
                        .arg(QString::fromLocal8Bit(std::strerror(errorCode))),
                    errorCode);
}
