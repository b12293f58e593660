#pragma once
// The failure of a platform or database call, carrying the old error number
// that procedures test (52 bad file name, 53 file not found, 3021 no current
// record, ...) and a text for the student or the log.
#include <QString>
#include <stdexcept>

namespace pel {

class Error : public std::runtime_error {
public:
    Error(int number, const QString& text)
        : std::runtime_error(text.toStdString()), number_(number), text_(text) {}

    int number() const noexcept { return number_; }
    const QString& text() const noexcept { return text_; }

private:
    int number_;
    QString text_;
};

// Throws Error with the number and the standard text of that number, followed by detail when given.
[[noreturn]] void raise(int number, const QString& detail = {});

// The standard text of an old error number ("File not found", "Path not found", ...).
QString errorText(int number);

} // namespace pel
