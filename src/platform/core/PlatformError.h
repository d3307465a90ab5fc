#pragma once

#include <QString>
#include <stdexcept>

// An error raised by the platform layer (a file that cannot be read or written, a sound that cannot
// be opened, a registry value that cannot be set). Handlers do not catch it themselves: the handler
// guard shows message() through the standard error report and the program goes on.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), text(message) {}
    const QString& message() const { return text; }

private:
    QString text;
};
