// The sound icons of the answered objects of the screen shown: once an exercise is corrected or
// its section closed, its answers, chosen options and texts carry their recordings; while it is
// open they carry none. Run on each arrival at a screen and on each audio switch.
#include "correction/Correcao.h"

#include "correction/CorrecaoComum.h"
#include "correction/CorrecaoHost.h"

#include "base/Text.h"
#include "core/App.h"
#include "items/ControlArray.h"

#include <QDebug>

namespace pel {

using namespace corr;

namespace {

// The content key of a link row: down to the answer, or to the exercise for an exercise link.
Chave chaveDoLink(const db::Recordset& link, bool resposta = true)
{
    if (resposta)
        return Chave::of(link);
    // Built column by column down to the exercise, so no answer code is read from an exercise
    // link.
    Chave k = Chave::questao(link);
    k.B = qint16(link.intValue("CodBloco"));
    k.E = qint16(link.intValue("CodExercicio"));
    return k;
}

bool textoEmBranco(const QVariant& v)
{
    // A text made only of blanks counts as no recording, just like null.
    return v.isNull() || trimBlanks(v.toString()).isEmpty();
}

} // namespace

// The option is read from the student's database, not the book's. If several match, the one with
// the lowest CodOpcao decides, and if that one has no recording nothing is loaded.
void Correcao::ColocaAudioOpcao(qint16 pintCodLicao, qint16 pintCodSecao, const QString& pstrTipoSecao,
                                qint16 pintCodQuestao, qint16 pintCodBloco, qint16 pintCodExercicio,
                                qint16 pintCodResposta, const QVariant& pObjectToRead, qint16 pIndexToRead)
{
    // A recorded option of the answer that is not a right one: its sound goes on the object.
    auto opcao = app_.bd.dbAluno->OpenDynaset(
        QStringLiteral("SELECT AudioOpcao FROM Opcoes WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND "
                       "CodQuestao = ? AND CodBloco = ? AND CodExercicio = ? AND CodResposta = ? AND StatusOpcao = 0 "
                       "ORDER BY CodOpcao"),
        {pintCodLicao, pintCodSecao, pstrTipoSecao, pintCodQuestao, pintCodBloco, pintCodExercicio, pintCodResposta});
    if (opcao->Eof() || textoEmBranco(opcao->value("AudioOpcao")))
        return;
    const QString audio = opcao->text("AudioOpcao");
    // Without an object name the control array in use supplies it, so the caller must have
    // selected one.
    QString nome = pObjectToRead.toString();
    if (nome.isEmpty() && st().objControleAtual)
        nome = st().objControleAtual->name();
    host_.somCorrecao().CarregaSomObjeto(nome, pIndexToRead, audio, false, false);
    // The recording's name is also kept on the control itself, when there is one at that index.
    if (QWidget* objeto = element(nome, pIndexToRead))
        set(objeto, "Tag", audio);
}

// Walks the objects of the current screen and follows each one's link row to its content key. The
// book's database supplies the recordings, the student's tells whether the exercise is done. An
// object without a link or without the student's row is passed over and keeps its present state.
void Correcao::TrataObjetosAudio()
{
    ModBD& bd = app_.bd;
    db::Database& livro = *bd.dbLivro;
    db::Database& aluno = *bd.dbAluno;
    const bool audioLigado = app_.geral.blnAudioLigado;
    // Starts from zero so that a screen without answer boxes doesn't keep the count of the screen
    // before; only a ConteudoResposta sets it again below.
    host_.somCorrecao().setAudiosOp(0);
    // An exercise text is taken even when it is virtual; other objects must not be virtual nor be
    // one of the names listed.
    auto objetos = livro.OpenDynaset(
        QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND ((NomeObjeto = 'TextoExercicio') OR "
                       "(ObjetoVirtual = 0 AND NomeObjeto <> 'ScrollBox1' AND NomeObjeto <> 'FrmMontador' AND "
                       "NomeObjeto <> 'Mensagem' AND NomeObjeto <> 'Form' AND NomeObjeto <> 'EnunciadoQuestao' AND "
                       "NomeObjeto <> 'ImagemQuestao' AND NomeObjeto <> 'TxtIlustrQuestao')) ORDER BY OrdemTela DESC"),
        {bd.intTelaAtual});

    // The table name is put into the SQL as text, because a placeholder can only stand for a
    // value; the object's own key is bound.
    auto link = [&](const char* tabela, const db::Recordset& o) {
        return livro.OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE CodTela = ? AND NomeObjeto = ? AND "
                                                "IndiceObjeto = ?")
                                     .arg(QLatin1String(tabela)),
                                 {o.value("CodTela"), o.value("NomeObjeto"), o.value("IndiceObjeto")});
    };
    auto linha = [](db::Database& banco, const QString& sql, const QVariantList& chave) {
        return banco.OpenDynaset(sql, chave);
    };
    const QString whereExercicio = QStringLiteral(
        " WHERE CodLicao = ? AND CodSecao = ? AND TipoSecao = ? AND CodQuestao = ? AND CodBloco = ? AND CodExercicio = ?");
    // Takes seven values where whereExercicio takes six, so it goes with resposta() and the
    // shorter one with exercicio().
    const QString whereResposta = whereExercicio + QStringLiteral(" AND CodResposta = ?");
    // The exercise counts as done when it is corrected or its section closed.
    auto feito = [&](const Chave& k, const db::Recordset& exAluno) {
        auto secao = linha(aluno, QStringLiteral("SELECT Fechado FROM Secoes WHERE CodLicao = ? AND CodSecao = ? AND "
                                                 "TipoSecao = ?"),
                           {k.L, k.S, k.T});
        // A section without a row in the student's database counts as open. The row test must come
        // first, because Fechado can't be read past the end.
        return (!secao->Eof() && secao->boolValue("Fechado")) || exAluno.boolValue("Corrigido");
    };

    for (; !objetos->Eof(); objetos->MoveNext()) {
        const QString nome = objetos->text("NomeObjeto");
        const int indice = objetos->intValue("IndiceObjeto");
        // Selects the object's control array before its element is looked up; ColocaAudioOpcao may
        // also fall back on it.
        ObtemObjetoTela(nome);
        QWidget* objeto = element(nome, indice);

        if (nome == u"ConteudoResposta" || nome == u"TrueFalse" || nome == u"OrdenacaoDestino" ||
            nome == u"Tracejado") {
            auto l = link("RespostasPreenchemObjetos", *objetos);
            if (l->Eof()) {
                qWarning().noquote() << "sound icons: no answer link for" << nome << indice;
                continue;
            }
            const Chave k = chaveDoLink(*l);
            auto exercicio = linha(livro, QStringLiteral("SELECT * FROM Exercicios") + whereExercicio, k.exercicio());
            if (nome == u"ConteudoResposta" && !exercicio->Eof())
                host_.somCorrecao().setAudiosOp(
                    host_.somCorrecao().NumAudiosOP(bd.intTelaAtual, exercicio->intValue("CodExercicio")));
            auto exAluno = linha(aluno, QStringLiteral("SELECT Corrigido FROM Exercicios") + whereExercicio,
                                 k.exercicio());
            if (exAluno->Eof())
                continue;
            // Both conditions are needed: a corrected exercise with the audio switched off is
            // cleared just like an open one.
            if (!(audioLigado && feito(k, *exAluno))) {
                host_.somCorrecao().LimpaObjetoMantido(nome, indice);
                continue;
            }
            // These two kinds get their recording loaded here before the icon is placed.
            // ConteudoResposta and Tracejado skip this and go straight to the icon.
            if (nome == u"TrueFalse" || nome == u"OrdenacaoDestino") {
                QVariant audio;
                // An ordering item plays the recording of its exercise's illustrative text, a true
                // or false item that of its own answer.
                if (nome == u"OrdenacaoDestino") {
                    if (!exercicio->Eof())
                        audio = exercicio->value("AudioTextoIlustrativo");
                } else {
                    auto resposta = linha(livro, QStringLiteral("SELECT AudioResposta FROM Respostas") + whereResposta,
                                          k.resposta());
                    if (resposta->Eof())
                        continue;
                    audio = resposta->value("AudioResposta");
                }
                // With no recording there is no icon either.
                if (textoEmBranco(audio))
                    continue;
                host_.somCorrecao().CarregaSomObjeto(nome, indice, audio.toString(), false, false);
                host_.somCorrecao().ColocaIconeDeSom(true, k.L, k.S, k.T, k.Q, k.B, k.E, k.R, indice, nome, true);
                host_.DoEvents();
                continue;
            }
            host_.somCorrecao().ColocaIconeDeSom(true, k.L, k.S, k.T, k.Q, k.B, k.E, k.R, indice, nome, true);

        } else if (nome == u"MultiplaEscolha") {
            auto l = link("OpcoesPreenchemObjetos", *objetos);
            if (l->Eof()) {
                qWarning().noquote() << "sound icons: no option link for" << nome << indice;
                continue;
            }
            const Chave k = chaveDoLink(*l);
            // Only the existence of a row matters: it tells whether the answer also has a box of
            // its own on some screen.
            auto propria = linha(livro, QStringLiteral("SELECT CodTela FROM RespostasPreenchemObjetos") + whereResposta,
                                 k.resposta());
            auto certa = linha(livro, QStringLiteral("SELECT AudioOpcao FROM Opcoes") + whereResposta +
                                          QStringLiteral(" AND StatusOpcao <> 0 ORDER BY CodOpcao"),
                               k.resposta());
            auto exercicio = linha(livro, QStringLiteral("SELECT AudioTexto FROM Exercicios") + whereExercicio,
                                   k.exercicio());
            auto exAluno = linha(aluno, QStringLiteral("SELECT Corrigido FROM Exercicios") + whereExercicio,
                                 k.exercicio());
            // The exercise's text recording is the fallback. If the right option has one of its
            // own, that replaces it further down, so with both present the option's is used.
            QString audio;
            if (!exercicio->Eof() && !textoEmBranco(exercicio->value("AudioTexto")))
                audio = exercicio->text("AudioTexto");
            // An answer with boxes of its own gets its sounds through them.
            if (!propria->Eof() || !objeto)
                continue;
            st().intIndiceObjeto = indice;
            // A checked choice with this back colour takes the recording of the option stored in
            // the student's database, and none of the tests below apply to it.
            if (get(objeto, "BackColor").toUInt() == 0x8000u && get(objeto, "Checked").toBool()) {
                ColocaAudioOpcao(k.L, k.S, k.T, k.Q, k.B, k.E, k.R, nome, qint16(indice));
                continue;
            }
            // Without an answer row of the student, the choice gets no sound.
            auto respostaAluno = linha(aluno, QStringLiteral("SELECT CodResposta FROM Respostas") + whereResposta,
                                       k.resposta());
            if (respostaAluno->Eof())
                continue;
            if (!certa->Eof() && !textoEmBranco(certa->value("AudioOpcao")))
                audio = certa->text("AudioOpcao");
            if (audio.isEmpty())
                continue;
            const bool erro = TemErro(k.L, k.S, k.T, k.Q, k.B, k.E, k.R);
            // The recording goes on the choice only once the exercise is corrected. Before that, a
            // choice that is not Livre gets a single blank in place of the recording, together
            // with the result of TemErro.
            if (!exAluno->Eof() && exAluno->boolValue("Corrigido"))
                host_.somCorrecao().CarregaSomObjeto(nome, indice, audio, true, false);
            else if (!get(objeto, "Livre").toBool())
                host_.somCorrecao().CarregaSomObjeto(nome, indice, QStringLiteral(" "), false, erro);

        } else if (nome == u"TxtIlustrExercicio") {
            auto l = link("ExerciciosPreenchemObjetos", *objetos);
            if (l->Eof())
                continue;
            if (QWidget* texto = element(nome, l->intValue("IndiceObjeto"))) {
                // In an "FI" section the text is enabled whatever the audio switch says and even
                // without a file; elsewhere it needs both the file and the switch.
                const bool fi = temLinha(*bd.rsSecoes) && bd.rsSecoes->text("TipoSecao") == u"FI";
                const bool temAudio = !get(texto, "ArquivoAudio").toString().isEmpty() && audioLigado;
                set(texto, "AudioHabilitado", temAudio || fi);
            }

        } else if (nome == u"TextoExercicio") {
            auto l = link("ExerciciosPreenchemObjetos", *objetos);
            if (l->Eof()) {
                qWarning().noquote() << "sound icons: no exercise link for" << nome << indice;
                continue;
            }
            // This link stops at the exercise, so the key has no answer part, and the icon call
            // below passes 0 in its place.
            const Chave k = chaveDoLink(*l, false);
            const int i = l->intValue("IndiceObjeto");
            // Decided before the student's exercise row is read, so these texts don't depend on
            // the exercise being corrected.
            if (k.T == u"FI") {
                // The texts of a fill-in section keep their own recording while the audio is on.
                if (QWidget* texto = element(nome, i)) {
                    // With the audio on, a text without a file is left as it is; it is neither
                    // enabled nor disabled.
                    if (!audioLigado)
                        set(texto, "AudioHabilitado", false);
                    else if (!get(texto, "ArquivoAudio").toString().isEmpty())
                        set(texto, "AudioHabilitado", true);
                }
                continue;
            }
            auto exAluno = linha(aluno, QStringLiteral("SELECT Corrigido FROM Exercicios") + whereExercicio,
                                 k.exercicio());
            if (exAluno->Eof())
                continue;
            // The same rule as for the answers: the icon needs the audio on and the exercise done,
            // and is cleared otherwise.
            if (audioLigado && feito(k, *exAluno))
                host_.somCorrecao().ColocaIconeDeSom(true, k.L, k.S, k.T, k.Q, k.B, k.E, 0, i, nome, false);
            else
                host_.somCorrecao().LimpaObjetoMantido(nome, i);
        }
    }
    objetos->Close();
}

} // namespace pel
