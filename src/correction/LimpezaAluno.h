#pragma once
// What every erase of the student's work shares: one transaction for the whole erase, the
// section's rows when its last answer is gone, and the print rows kept in step with the content
// rows they print.
#include <QString>
#include <QVariantList>

#include <functional>

namespace pel {

namespace db {
class Database;
}

// The key columns of the content rows, from the lesson down to the answer.
extern const char* const kCamposChave[7];
// "CodLicao = ? AND ..." over the first n key columns, for values bound in that order.
QString condicaoChave(int n);

// Runs the work in one transaction of the database: on an error everything it did is undone and
// the error goes on to the caller. Nests inside a transaction already open.
void emTransacao(db::Database& aluno, const std::function<void()>& trabalho);

// When the section (lesson, section, kind) has no answer row left, its exercise, block,
// question and section rows go. True when they went.
bool apagaSecaoSemRespostas(db::Database& aluno, const QVariantList& secao);

// The print rows of the section that print nothing any more: every print link whose content row
// is gone (and the lesson's links once the lesson row is gone), with the page objects that no
// link names any more; and every page of those links that no content link reaches any more,
// with its fixed objects ("ToDo", the identification objects and their links, the student's
// position adjustment). A page that still prints another row keeps its fixed objects.
void apagaImpressaoOrfa(db::Database& aluno, const QVariantList& secao);

} // namespace pel
