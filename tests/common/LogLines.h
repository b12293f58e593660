#pragma once
// The log lines the program writes while one of these lives, kept for the test to read.
#include <QStringList>
#include <QtGlobal>

namespace pel::test {

class LogLines {
public:
    LogLines()
    {
        lines().clear();
        previous_ = qInstallMessageHandler(&LogLines::keep);
    }
    ~LogLines() { qInstallMessageHandler(previous_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    static QStringList& lines()
    {
        static QStringList kept;
        return kept;
    }
    static bool contains(const QString& part)
    {
        for (const QString& line : lines())
            if (line.contains(part))
                return true;
        return false;
    }
    static std::string all() { return lines().join(u'\n').toStdString(); }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_ = nullptr;
};

} // namespace pel::test
