#pragma once
// What the writers of the sample lesson database share: rows added to its tables, and the
// content key chain (lesson, section and its kind, question, block, exercise, answer, option).
#include "database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace pel::mkcourse {

// The book: code "KE", part 1.
inline constexpr char kBook[] = "KE";
inline constexpr char kBookPart[] = "01";

using Values = QList<std::pair<QString, QVariant>>;

class Rows {
public:
    explicit Rows(db::Database& database) : db_(database) {}

    void add(const char* table, const Values& values)
    {
        QStringList columns, marks;
        QVariantList params;
        for (const auto& [column, value] : values) {
            columns << column;
            marks << QStringLiteral("?");
            params << value;
        }
        db_.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QLatin1String(table), columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                    params);
    }

    // The rows written so far, for writers that follow the content.
    db::Database& database() { return db_; }

private:
    db::Database& db_;
};

// A content key down to some level of the chain.
struct Key {
    int lesson = 0, section = 0;
    QString kind;
    int question = 0, block = 0, exercise = 0, answer = 0, option = 0;

    Values to(int level) const
    {
        const Values all = {{"CodLicao", lesson},     {"CodSecao", section},       {"TipoSecao", kind},
                            {"CodQuestao", question}, {"CodBloco", block},         {"CodExercicio", exercise},
                            {"CodResposta", answer},  {"CodOpcao", option}};
        return all.mid(0, level);
    }
};

enum Level { kSectionLevel = 3, kQuestionLevel = 4, kBlockLevel = 5, kExerciseLevel = 6, kAnswerLevel = 7, kOptionLevel = 8 };

} // namespace pel::mkcourse
