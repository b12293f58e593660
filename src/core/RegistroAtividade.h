#pragma once
// The activity log: the student's database remembers the last exercise screen, audio section
// or video worked in, so that the next start can offer to go back there. The windows that are
// worked in write it; the menu's resume offer (menu/ModAtividade.h) reads it.
#include "database/Database.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace pel {

class App;

// The resume flags live with the section-opening state (AberturaSecao).
struct ModAtividade {
    std::unique_ptr<db::Recordset> rsAtividade; // the open Atividade_Executada, read when positioning the menu
};

// Replaces the log with one activity: kind "EX" (an exercise screen of section `ocorrencia`),
// "ST", "CL", "PR", "LC" (an audio section) or "VD", "VT", "VL" (a video). Nothing is written
// for a lesson the lesson database lacks, an "EX" entry without section kind, question or
// screen, an "ST" entry without a frame, or another kind; the previous entry then stays. For
// "EX" an empty section name becomes one blank, in the caller's variable too. "LC" takes its
// name from the current rsSecoesAudios row. Moves rsLicoes onto the lesson.
void RegistraAtividade(App& app, qint16 licao, const QString& tipo, qint16 ocorrencia, const QString& tipoSecao,
                       QString& nomeSecao, qint16 questao, qint16 tela, qint16 quantidade, qint16 quadro);

// The logged activity as its two rows hold it.
struct AtividadeRegistrada {
    qint16 licao = 0;
    QString tipo;
    qint16 ocorrencia = 0;
    // The detail row: "EX" section kind, name, question and screen; "ST" frame; the count
    // of situations, audio texts or videos the menu listed; "LC" the audio section's title.
    QString tipoSecao;
    QString nomeSecao;
    qint16 questao = 0;
    qint16 tela = 0;
    qint16 quadro = 0;
    qint16 quantidade = 0;
};

// Reads the log; nothing when it is empty, its detail table is empty or its kind is unknown.
std::optional<AtividadeRegistrada> LeAtividade(App& app);

// The items that name the activity in the resume question ("@" of system message 126): each
// in double quotes, catalogue words and names in upper case, joined by ", ".
QString ItensAtividade(App& app, const AtividadeRegistrada& atividade);

} // namespace pel
