// Erasing one answer so that it can be given again: the answer behind a control (a choice, a
// true-or-false letter, a typed gap) or, where the answers of a block depend on each other
// (matching, ordering, dropped words, the word bank), every answer of the block on the screen.
// The student's rows go first, in one transaction with the branch path they opened; the screen
// follows only once they are gone, so that a failure leaves screen and database as they were.
#include "player/frmExercicios.h"
#include "player/SonsCorrecao.h"

#include "base/TiposSecao.h"
#include "core/App.h"
#include "correction/Correcao.h"
#include "correction/LimpezaAluno.h"
#include "database/Database.h"
#include "items/IconFile.h"
#include "items/LateBound.h"
#include "player/AudioExercicio.h"
#include "player/CaminhoOpcoes.h"
#include "player/LeituraJogador.h"

#include <QDebug>

namespace pel {

namespace {

// Modes whose answers stand alone, so only the answer behind the control is erased and its
// siblings are kept. A mode found neither here nor in respostasDoBloco, the empty text included,
// collects no controls, yet the branch path and the section are still tidied.
bool umaResposta(const QString& modo) { return modo == u"EL" || modo == u"TF" || modo == u"MS"; }
// Modes erased as a whole block. The same test later decides whether mostraNaTela lays the screen
// out again.
bool respostasDoBloco(const QString& modo)
{
    return modo == u"AC" || modo == u"BP" || modo == u"BM" || modo == u"DD" || modo == u"OR";
}

} // namespace

// A link row of the lesson: the control it names and the content key it carries (an exercise
// link's answer is 0).
struct VinculoTela {
    QString nome;
    int indice = 0;
    int tela = 0;
    // Seven values once vinculos has filled it, read by prefix: the first three name the section,
    // four the question, five the block, six the exercise and seven the answer.
    QVariantList chave;
};

// One erase, from lookup to screen. The steps hand results on through chave_, modo_, ip_ and
// acoes_, and nothing empties acoes_ again, so each erase needs a new object.
class ApagaUmaResposta {
public:
    // The screen shown is copied at the start, so the rows and the controls are chosen for one and
    // the same screen throughout. It may differ from tela, the screen passed in for the control.
    ApagaUmaResposta(frmExercicios& p, int tela, const QString& nome, int indice)
        : p_(p), bd_(p.app_.bd), tela_(tela), nome_(nome), indice_(indice), atual_(p.app_.bd.intTelaAtual)
    {
    }

    void executa()
    {
        // An example is shown answered and stores nothing: it has no answer to erase.
        if (!chaveDoObjeto() || p_.exercicioExemplo(nome_, indice_))
            return;
        // Needs the key found just above, and must be set before the transaction, since both the
        // rows erased and the clearing of the controls depend on it.
        modo_ = modoDoBloco();
        ip_ = p_.telas.currentSectionKind() == u"IP";
        // Besides erasing rows, this fills acoes_ from the same link rows. mostraNaTela replays
        // that list afterwards, so no control is cleared inside the transaction.
        emTransacao(*bd_.dbAluno, [&] { apagaDoAluno(); });
        // chaveSecao reads the current section row, so the cursor must exist and stand on a row.
        // The student's section cursor is then sought again, because the erase may have removed
        // the row it stood on.
        if (bd_.rsSecoes && bd_.rsSecoes->onRow()) {
            bd_.rsSecoesAluno->setIndex(QStringLiteral("PrimaryKey"));
            bd_.rsSecoesAluno->Seek(QStringLiteral("="), chaveSecao());
        }
        // The controls change before the count and the message are asked for, so that both are
        // called on the new state.
        mostraNaTela();
        p_.ContaRespostas();
        p_.ExibeMsgCorrecao();
        p_.audio().MontaSliderEQDisable();
        p_.m.blnTocaEnunciado = true;
    }

private:
    // The caller must have checked that rsSecoes stands on a row.
    QVariantList chaveSecao() const
    {
        return {bd_.rsSecoes->value(QStringLiteral("CodLicao")), bd_.rsSecoes->value(QStringLiteral("CodSecao")),
                bd_.rsSecoes->value(QStringLiteral("TipoSecao"))};
    }

    // Reads the link rows of the book database that meet a condition. The table name and the
    // condition go into the SQL text as they are, so they must come from the code itself; the
    // values are bound to the question marks. No match gives an empty list.
    QList<VinculoTela> vinculos(const QString& tabela, const QString& onde, const QVariantList& valores, int campos)
    {
        QList<VinculoTela> lista;
        auto rs = bd_.dbLivro->OpenDynaset(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabela, onde), valores);
        for (; !rs->Eof(); rs->MoveNext()) {
            VinculoTela v{rs->text(QStringLiteral("NomeObjeto")), rs->intValue(QStringLiteral("IndiceObjeto")),
                          rs->intValue(QStringLiteral("CodTela")), {}};
            // The number of fields depends on the table: seven for the links of answers and
            // options, six for those of exercises, which carry no answer code.
            for (int i = 0; i < campos; ++i)
                v.chave << rs->value(QLatin1String(kCamposChave[i]));
            // Fills the key up to seven values. For an exercise link six are read and one 0 is
            // added, so that k[6] can be read later without a length test.
            while (v.chave.size() < 7)
                v.chave << 0;
            lista << v;
        }
        return lista;
    }

    // The content key of the object: its answer's, its option's answer's, or its exercise's.
    bool chaveDoObjeto()
    {
        const QString noObjeto = QStringLiteral("CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?");
        const QVariantList objeto = {tela_, nome_, indice_};
        // Answers are asked before options, so a control linked in both tables takes the key of
        // its answer. Of several rows in one table, the first one counts.
        for (const char* tabela : {"RespostasPreenchemObjetos", "OpcoesPreenchemObjetos"}) {
            const QList<VinculoTela> v = vinculos(QLatin1String(tabela), noObjeto, objeto, 7);
            if (!v.isEmpty()) {
                chave_ = v.first().chave;
                return true;
            }
        }
        // This control may be linked to an exercise, but it is not an answer, so the erase ends
        // here with nothing changed.
        if (nome_ == u"TxtIlustrExercicio")
            return false;
        // The last resort: the control belongs to the exercise as a whole. Its key ends in 0, so
        // in the one-answer modes mesmaResposta then matches only an answer whose code is 0.
        const QList<VinculoTela> v = vinculos(QStringLiteral("ExerciciosPreenchemObjetos"), noObjeto, objeto, 6);
        if (v.isEmpty())
            return false;
        chave_ = v.first().chave;
        return true;
    }

    // Finds the mode from the first five key values, or from the first four when the block leaves
    // it to the question.
    QString modoDoBloco()
    {
        auto bloco = bd_.dbLivro->OpenDynaset(QStringLiteral("SELECT TipoBloco FROM Blocos WHERE ") + condicaoChave(5),
                                              chave_.mid(0, 5));
        // A block that isn't found gives an empty mode. That differs from NT, so it is returned at
        // once and the question is not asked.
        const QString tipo = bloco->Eof() ? QString() : bloco->text(QStringLiteral("TipoBloco"));
        if (tipo != u"NT")
            return tipo;
        auto questao = bd_.dbLivro->OpenDynaset(
            QStringLiteral("SELECT TipoQuestao FROM Questoes WHERE ") + condicaoChave(4), chave_.mid(0, 4));
        return questao->Eof() ? QString() : questao->text(QStringLiteral("TipoQuestao"));
    }

    // Compares block, exercise and answer. The four values before them need no test, because the
    // lists checked here were read with the first six values of chave_.
    bool mesmaResposta(const VinculoTela& v) const { return v.chave.mid(4, 3) == chave_.mid(4, 3); }

    // A corrected exercise of the student becomes uncorrected; true when it was corrected.
    bool descorrigeExercicio(const QVariantList& exercicio)
    {
        db::Database& aluno = *bd_.dbAluno;
        auto rs = aluno.OpenDynaset(QStringLiteral("SELECT Corrigido FROM Exercicios WHERE ") + condicaoChave(6), exercicio);
        // No row for the student counts as not corrected. The update below is then skipped and the
        // caller has no exercise text to refresh.
        if (rs->Eof() || !rs->boolValue(QStringLiteral("Corrigido")))
            return false;
        aluno.Execute(QStringLiteral("UPDATE Exercicios SET Corrigido = 0 WHERE ") + condicaoChave(6), exercicio);
        return true;
    }

    // Erases the student's row of one control, using the screen of its own link, so an answer on
    // another screen is reached as well. A name without a control array is passed over.
    void apagaVinculo(const VinculoTela& v)
    {
        if (ControlArrayBase* arr = p_.objetos.colecao(v.nome))
            p_.borracha.EraseFromBDAluno(arr, v.indice, v.tela);
    }

    // The rows: the answer (or the block's answers), the branch path they opened, and what the
    // section and its print rows are left with.
    void apagaDoAluno()
    {
        if (umaResposta(modo_)) {
            // Only when the correction is really taken back does the exercise text join the list,
            // as a control to keep. LimpaObjeto then merely sets its audio according to the kind
            // of section.
            if (descorrigeExercicio(chave_.mid(0, 6)))
                for (const VinculoTela& t :
                     vinculos(QStringLiteral("ExerciciosPreenchemObjetos"),
                              condicaoChave(6) + QStringLiteral(" AND NomeObjeto = 'TextoExercicio'"), chave_.mid(0, 6), 6))
                    acoes_ << Acao{t, false, false};
            // All answers of the exercise, on whatever screen they are: the condition has the six
            // key values and no screen.
            const QList<VinculoTela> respostas =
                vinculos(QStringLiteral("RespostasPreenchemObjetos"), condicaoChave(6), chave_.mid(0, 6), 7);
            // A choice in an IP section without answer links. Its options are then the only
            // controls that can have opened a path, so the path of each is erased below, not just
            // that of the option clicked.
            const bool ramo = respostas.isEmpty() && ip_ && modo_ == u"MS";
            for (const VinculoTela& r : respostas) {
                const bool esta = mesmaResposta(r);
                // Siblings are listed too, as controls to keep. With answers 1, 2 and 3 and the
                // second one erased, 1 and 3 get limpa false and 2 gets true; risca is true for 2
                // only if it is on the screen shown.
                acoes_ << Acao{r, esta, esta && r.tela == atual_};
                if (!esta)
                    continue;
                if (ip_)
                    CaminhoOpcoes(bd_).ApagaCaminhoOpcoes(r.tela, r.nome, r.indice, false);
                apagaVinculo(r);
            }
            for (const VinculoTela& o :
                 vinculos(QStringLiteral("OpcoesPreenchemObjetos"), condicaoChave(6), chave_.mid(0, 6), 7)) {
                const bool esta = mesmaResposta(o);
                // Options never ask for a word of the bank to be restored, hence the last false.
                acoes_ << Acao{o, esta, false};
                if (ramo)
                    CaminhoOpcoes(bd_).ApagaCaminhoOpcoes(o.tela, o.nome, o.indice, false);
                if (esta)
                    apagaVinculo(o);
            }
        } else if (respostasDoBloco(modo_)) {
            // The block's five key values plus the screen shown: answers of the same block on
            // other screens keep their rows.
            const QString naTela = condicaoChave(5) + QStringLiteral(" AND CodTela = ?");
            const QVariantList valores = chave_.mid(0, 5) + QVariantList{atual_};
            for (const VinculoTela& r : vinculos(QStringLiteral("RespostasPreenchemObjetos"), naTela, valores, 7)) {
                // Every answer found here is both cleared and freed in the word bank, since in
                // these modes one answer can't be given again while the others hold their places.
                acoes_ << Acao{r, true, true};
                apagaVinculo(r);
            }
            // Controls linked to the exercises themselves are cleared as well. Their keys have no
            // answer code, so there is no word to restore, and the result of descorrigeExercicio
            // isn't needed.
            for (const VinculoTela& e : vinculos(QStringLiteral("ExerciciosPreenchemObjetos"), naTela, valores, 6)) {
                descorrigeExercicio(e.chave.mid(0, 6));
                acoes_ << Acao{e, true, false};
            }
        }
        // The path of the control passed in goes in every mode, even if a loop above has already
        // dealt with it.
        if (ip_)
            CaminhoOpcoes(bd_).ApagaCaminhoOpcoes(tela_, nome_, indice_, false);
        // The branch path may have taken the section's last answers and print rows with it.
        db::Database& aluno = *bd_.dbAluno;
        // Comes last in the transaction, after the answers and the paths are gone, because what is
        // left of the section can be judged only then.
        apagaSecaoSemRespostas(aluno, chave_.mid(0, 3));
        apagaImpressaoOrfa(aluno, chave_.mid(0, 3));
    }

    // The controls of the erased answers cleared, the others kept; controls of another screen are
    // not on this one (their rows went through their own links).
    void mostraNaTela()
    {
        for (const Acao& a : std::as_const(acoes_)) {
            if (a.vinculo.tela != atual_)
                continue;
            // Called for kept controls too: with limpa false it switches their audio off and sets
            // their mode instead of emptying them.
            p_.LimpaObjeto(atual_, a.vinculo.nome, a.vinculo.indice, modo_, a.limpa);
            if (a.risca) {
                const QVariantList& k = a.vinculo.chave;
                // The third key value is the kind of section, a text; the other six are numbers.
                // Reading k[6] relies on the seven values that vinculos guarantees.
                p_.RiscaPalavraBM(qint16(k[0].toInt()), qint16(k[1].toInt()), k[2].toString(), qint16(k[3].toInt()),
                                  qint16(k[4].toInt()), qint16(k[5].toInt()), qint16(k[6].toInt()), false);
            }
        }
        // Must follow the loop. For dropped words, refazLayout records the places where the
        // clearing has just put them.
        if (respostasDoBloco(modo_)) {
            refazLayout();
            p_.RefreshObjetos();
            if (modo_ == u"OR")
                p_.SetFocusObj();
        }
    }

    // The screen row of an object: its home place and colours.
    std::unique_ptr<db::Recordset> linhaObjeto(const QString& nome, int indice)
    {
        // Returns null when the screen has no such object, and the callers test for that. The row
        // found belongs to the caller.
        auto rs = bd_.dbLivro->OpenDynaset(
            QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = ? AND IndiceObjeto = ?"),
            {atual_, nome, indice});
        return rs->Eof() ? nullptr : std::move(rs);
    }

    // A control back at the home place of its row, inside the scrolling area that holds it.
    void emCasa(ItemControl* c, const QString& nome, int indice)
    {
        // Nothing moves when either the control or its row is missing.
        auto rs = linhaObjeto(nome, indice);
        if (!c || !rs)
            return;
        c->raise();
        int topo = rs->intValue(QStringLiteral("PosicaoSuperior"));
        int esquerda = rs->intValue(QStringLiteral("PosicaoEsquerda"));
        // ScrollBox1[0] tells which area holds the control. 0 means none, and then the coordinates
        // of the row are used unchanged.
        const int n = p_.objetos.ScrollBox1.at(0) ? p_.objetos.ScrollBox1[0]->SpreadCapturado(nome, qint16(indice)) : 0;
        if (ScrollBox* area = n != 0 ? p_.objetos.ScrollBox1.at(n) : nullptr) {
            area->ReiniciaPosicoesObjetos();
            // The row gives the place on the whole screen, while a control inside an area is
            // placed from the area's corner. With a row at 300 and an area at 120, the control
            // goes to 180.
            topo -= area->Top();
            esquerda -= area->Left();
        }
        c->Move(esquerda, topo);
    }

    // A dragged word in its screen colours.
    void coresDaPalavra(pel::DragDropOrigem* d, int j)
    {
        // A word without a row falls back on its own default colours.
        if (auto rs = linhaObjeto(QStringLiteral("DragDropOrigem"), j)) {
            // Goes through a 64-bit number so that a colour above the signed 32-bit range, or one
            // stored as a negative number, keeps its 32 bits.
            d->setBackColor(quint32(rs->value(QStringLiteral("CorFundo")).toLongLong()));
            d->setForeColor(quint32(rs->value(QStringLiteral("CorLetra")).toLongLong()));
        } else {
            d->ResetColor();
        }
    }

    // Puts back what belongs to the block as a whole rather than to one answer. It expects the
    // controls to have been cleared already, and does nothing for BM.
    void refazLayout()
    {
        ModExercicios& m = p_.m;
        if (modo_ == u"AC") {
            for (int i = 1; i <= p_.objetos.contadores().intQtdOrdenacaoOrigem; ++i) {
                // Each origin takes its own number as its tag again.
                if (pel::OrdenacaoOrigem* o = p_.objetos.OrdenacaoOrigem.at(i))
                    o->setTag(QString::number(i));
                // The flags are numbered from 1 like the controls, so the list needs i + 1
                // entries. Empty and with i at 1, it gets two.
                while (m.vetOrigemCorrigida.size() <= i)
                    m.vetOrigemCorrigida << false;
                m.vetOrigemCorrigida[i] = false;
            }
            for (int i = 1; i <= p_.objetos.contadores().intQtdOrdenacaoDestino; ++i)
                emCasa(p_.objetos.OrdenacaoDestino.at(i), QStringLiteral("OrdenacaoDestino"), i);
            // Only after the loop above, when every origin's flag is false again; earlier it would
            // choose from the old flags.
            p_.ProximaOrigemNaoCorrigida();
        } else if (modo_ == u"OR") {
            for (int i = 1; i <= p_.objetos.contadores().intQtdOrdenacaoSimples; ++i)
                emCasa(p_.objetos.OrdenacaoSimples.at(i), QStringLiteral("OrdenacaoSimples"), i);
        } else if (modo_ == u"DD") {
            // Numbers in the array may have gaps, so each word is tested before use.
            for (int j = 1; j <= p_.objetos.DragDropOrigem.UBound(); ++j) {
                pel::DragDropOrigem* d = p_.objetos.DragDropOrigem.at(j);
                if (!d)
                    continue;
                d->setCorrigido(false);
                while (m.vetPosicaoDD.size() <= j)
                    m.vetPosicaoDD.append({0, 0});
                // The word's present place becomes its home. limpaControle has already moved it
                // back by now, which is why this must not run before the clearing.
                m.vetPosicaoDD[j] = {d->Left(), d->Top()};
                coresDaPalavra(d, j);
            }
            p_.descarregaRotulosDD();
            for (int j = 1; j <= p_.objetos.fxLblLacuna.UBound(); ++j) {
                FxLabel* rotulo = p_.objetos.fxLblLacuna.at(j);
                if (!rotulo)
                    continue;
                // The order of the calls settles the stacking: the label goes down first, but
                // raise at the end leaves it shown, enabled and above its siblings.
                rotulo->lower();
                rotulo->show();
                // The answer box with the same number as the label turns white again.
                if (pel::ConteudoResposta* caixa = p_.objetos.ConteudoResposta.at(j))
                    caixa->setBackColor(0xFFFFFFu);
                rotulo->setEnabled(true);
                rotulo->raise();
            }
        } else if (modo_ == u"BP") {
            for (int j = 1; j <= p_.objetos.DragDropOrigem.UBound(); ++j) {
                pel::DragDropOrigem* d = p_.objetos.DragDropOrigem.at(j);
                // A word that JaFoiUsado still reports as used stays as it is. Without a
                // correction object no word is held back, and all of them return to the bank.
                if (!d || (p_.clsCorrecao && p_.clsCorrecao->JaFoiUsado(d->Texto(), QStringLiteral("BP"))))
                    continue;
                d->setCorrigido(false);
                coresDaPalavra(d, j);
                d->show();
            }
        }
    }

    // What mostraNaTela has to do with one control, noted while the rows are being erased.
    struct Acao {
        VinculoTela vinculo;
        bool limpa; // cleared; otherwise kept
        bool risca; // its word of the bank is no longer struck out
    };

    frmExercicios& p_;
    ModBD& bd_;
    // The screen given for the control that was erased; it serves the key lookup and the branch
    // path.
    const int tela_;
    const QString nome_;
    const int indice_;
    // The screen shown; only controls on it are touched.
    const int atual_;
    // The key found by chaveDoObjeto. It may have come from an answer, an option or an exercise.
    QVariantList chave_;
    QString modo_;
    bool ip_ = false;
    QList<Acao> acoes_;
};

// Builds a fresh object for each call, so no list or key is carried over from the last erase.
void frmExercicios::ApagaResposta(int tela, const QString& nome, int indice)
{
    ApagaUmaResposta(*this, tela, nome, indice).executa();
}

// Every wrong-answer label of the dropped words unloaded, from its scrolling area too.
void frmExercicios::descarregaRotulosDD()
{
    m.vetLabelsDD = {};
    // Runs downwards so that unloading a label can't disturb the numbers still to be visited. It
    // stops at 1, so element 0 stays loaded.
    for (int j = objetos.LabelDD.UBound(); j >= 1; --j) {
        if (!objetos.LabelDD.exists(j))
            continue;
        if (ScrollBox* area0 = objetos.ScrollBox1.at(0)) {
            const int n = area0->SpreadCapturado(QStringLiteral("LabelDD"), qint16(j));
            if (ScrollBox* area = n != 0 ? objetos.ScrollBox1.at(n) : nullptr) {
                // The area must let go of the label and drop it from its own list before the label
                // is unloaded, or it would keep hold of a control that no longer exists.
                area->ReleaseMe(QStringLiteral("LabelDD"), qint16(j));
                area->TiraMeDoVetor(QStringLiteral("LabelDD"), qint16(j));
            }
        }
        objetos.LabelDD.Unload(j);
    }
}

// Whether the object on the screen shown belongs to an example exercise: an answer's control or
// a choice's option.
bool frmExercicios::exercicioExemplo(const QString& nome, int indice) const
{
    // The first table with a link decides, even if its answer is no; options are asked only when
    // the control has no answer link.
    for (const char* ligacao : {"RespostasPreenchemObjetos", "OpcoesPreenchemObjetos"}) {
        auto rs = app_.bd.dbLivro->OpenDynaset(
            QStringLiteral("SELECT e.IndicaExemplo FROM %1 l JOIN Exercicios e ON "
                           "e.CodLicao = l.CodLicao AND e.CodSecao = l.CodSecao AND e.TipoSecao = l.TipoSecao AND "
                           "e.CodQuestao = l.CodQuestao AND e.CodBloco = l.CodBloco AND e.CodExercicio = l.CodExercicio "
                           "WHERE l.CodTela = ? AND l.NomeObjeto = ? AND l.IndiceObjeto = ?")
                .arg(QLatin1String(ligacao)),
            {app_.bd.intTelaAtual, nome, indice});
        if (!rs->Eof())
            return rs->boolValue(QStringLiteral("IndicaExemplo"));
    }
    // Controls without either link, such as those tied only to an exercise, don't count as
    // examples.
    return false;
}

// Resets one control of the screen shown: its sound icon first, then its content or its mode. The
// screen number isn't used, so callers must leave out controls of other screens themselves.
void frmExercicios::LimpaObjeto(int, const QString& nome, int indice, const QString& modo, bool apagaConteudo)
{
    // Leaves the array of that name in objControleAtual, which is read on the next line; the two
    // calls belong together.
    ObtemObjetoTela(nome);
    ControlArrayBase* arr = estadoCorrecao.objControleAtual;
    QWidget* c = arr ? arr->element(indice) : nullptr;
    if (!c)
        return;
    const QString tipoSecao = app_.bd.rsSecoes && app_.bd.rsSecoes->onRow()
                                  ? app_.bd.rsSecoes->text(QStringLiteral("TipoSecao"))
                                  : QString();

    // Its sound icon: an erase icon without audio, or gone.
    if (nome != u"TextoExercicio") {
        const QString proprio = QString::number(indice);
        for (int i = 1; i <= objetos.fxlblSom.UBound(); ++i) {
            FxLabel* icone = objetos.fxlblSom.at(i);
            // The tag is split at its slashes, and fields 3 and 4 are the name and number of the
            // control the icon belongs to. A missing icon or a short tag gives empty fields, which
            // don't match.
            const QStringList campos = icone ? icone->Tag().split(u'/') : QStringList();
            if (campos.value(3) != nome || campos.value(4) != proprio)
                continue;
            if (!apagaConteudo) {
                // Cuts the tag after the file ending and puts a space in front:
                // "a.mp3/x/y/TrueFalse/4" becomes " /x/y/TrueFalse/4". The slashes remain, so
                // fields 3 and 4 still name the control. A tag already cut has no ending and is
                // left alone.
                const int mp3 = icone->Tag().toUpper().indexOf(QStringLiteral(".MP3"));
                if (mp3 >= 0) {
                    icone->setTag(QStringLiteral(" ") + icone->Tag().mid(mp3 + 4));
                    icone->setMousePointer(99);
                    // A pointer that can't be loaded is only logged, so that the rest of the
                    // clearing still goes on.
                    try {
                        icone->setCursor(pointerFromFile(app_.geral.PathIcones + itemicon::Erase));
                    } catch (const Error& e) {
                        qWarning().noquote() << "erase pointer not shown:" << e.what();
                    }
                }
            } else {
                // The last icon takes the freed place, so that the icons stay numbered without a gap.
                const int ultimo = objetos.fxlblSom.UBound();
                // With icons 1 to 5 and the second one freed, icon 5 hands its tag, place and
                // pointer to icon 2 and is then unloaded, leaving 1 to 4.
                if (ultimo != i) {
                    FxLabel* fim = objetos.fxlblSom.at(ultimo);
                    icone->setTag(fim->Tag());
                    icone->Move(fim->Left(), fim->Top(), fim->Width(), fim->Height());
                    icone->setCursor(fim->cursor());
                    icone->setMousePointer(fim->MousePointer());
                }
                objetos.fxlblSom.Unload(ultimo);
                if (auto* controle = qobject_cast<ExtenderControl*>(c))
                    controle->setTag(QString());
            }
            // One icon per control is handled; going on would also use numbers that the unloading
            // has changed.
            break;
        }
        // Element 0 isn't counted, and an empty array gives 0 rather than -1.
        sons_->intContLblSom = std::max(0, objetos.fxlblSom.count() - 1);
    } else {
        poe(c, "AudioHabilitado", tipoSecao == u"FI");
    }

    if (apagaConteudo)
        limpaControle(nome, indice, c, modo);
    else
        mantemControle(nome, c, tipoSecao);
}

// Clearing: the control empty, unmarked and open to a new answer.
void frmExercicios::limpaControle(const QString& nome, int indice, QWidget* c, const QString& modo)
{
    if (nome == u"ConteudoResposta" || nome == u"Tracejado") {
        // Only the numbers 1 to 50 are used in this table, so a control beyond them is cleared
        // without touching it.
        if (indice >= 1 && indice <= 50)
            estadoCorrecao.vetStatusCorrecao[1][indice].clear();
        if (nome == u"Tracejado" && (modo == u"EL" || modo == u"BM" || modo == u"DD" || modo == u"BP")) {
            // Typed gaps are opened for typing again, whereas in the dropped-word modes the label
            // over the gap is brought forward and enabled.
            if (modo == u"EL" || modo == u"BM") {
                poe(c, "Enabled", true);
                poe(c, "Locked", false);
            } else if (FxLabel* rotulo = objetos.fxLblLacuna.at(indice)) {
                rotulo->raise();
                rotulo->setEnabled(true);
            }
            auto linha = app_.bd.dbLivro->OpenDynaset(
                QStringLiteral("SELECT Acerto FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'Tracejado' AND "
                               "IndiceObjeto = ?"),
                {app_.bd.intTelaAtual, indice});
            // The mark beside the gap is emptied only if the object's row says that it has one.
            if (!linha->Eof() && linha->boolValue(QStringLiteral("Acerto")))
                if (ObjCheck* marca = objetos.Check1.at(indice))
                    marca->setCaption(QString());
            faz(c, "ClearAnswer");
            poe(c, "Corrigido", false);
            // Back to the first try; regras reads 2 here as a second chance.
            poe(c, "ChanceCorrecao", 1);
            poe(c, "ModoOperacao", 2);
        } else if (nome == u"ConteudoResposta") {
            auto* caixa = static_cast<pel::ConteudoResposta*>(c);
            // A box that is empty, not free and not corrected has nothing to reset and is left
            // untouched.
            if (!caixa->Text().isEmpty() || caixa->Livre() || caixa->Corrigido()) {
                caixa->LimpaObjeto();
                caixa->setOverwrite(false);
                caixa->setCorrigido(false);
                caixa->setRefazResposta(false);
                if (caixa->TemCheck())
                    if (ObjCheck* marca = objetos.Check.at(indice))
                        marca->setCaption(QString());
            }
        }
        // Runs for each cleared gap of the block, which does no harm: after the first pass the
        // words are already at their recorded places.
        if (modo == u"DD") {
            // Every dragged word of the screen goes home and every wrong-answer label goes.
            for (int j = 1; j <= objetos.DragDropOrigem.UBound(); ++j) {
                pel::DragDropOrigem* d = objetos.DragDropOrigem.at(j);
                // A word without a recorded place has no home to go to and stays where it is.
                if (!d || j >= m.vetPosicaoDD.size())
                    continue;
                d->Move(m.vetPosicaoDD[j][0], m.vetPosicaoDD[j][1]);
                d->setCorrigido(false);
                m.vetPosicaoDD[j] = {d->Left(), d->Top()};
                auto linha = app_.bd.dbLivro->OpenDynaset(
                    QStringLiteral("SELECT CorFundo, CorLetra FROM Objetos WHERE CodTela = ? AND NomeObjeto = "
                                   "'DragDropOrigem' AND IndiceObjeto = ?"),
                    {app_.bd.intTelaAtual, j});
                if (!linha->Eof()) {
                    d->setBackColor(quint32(linha->value(QStringLiteral("CorFundo")).toLongLong()));
                    d->setForeColor(quint32(linha->value(QStringLiteral("CorLetra")).toLongLong()));
                } else {
                    d->ResetColor();
                }
            }
            descarregaRotulosDD();
        }
        return;
    }
    static const QStringList itens = {"OrdenacaoDestino", "OrdenacaoOrigem", "TrueFalse", "OrdenacaoSimples",
                                      "MultiplaEscolha"};
    if (!itens.contains(nome))
        return;
    auto* item = qobject_cast<ItemControl*>(c);
    if (!item)
        return;
    const bool exemplo = nome == u"OrdenacaoSimples" && exercicioExemplo(nome, indice);
    // Items of the two columns that have this background are not cleared, and neither is an
    // example in a simple ordering. The settings below still apply to them.
    if (nome == u"TrueFalse" || nome == u"MultiplaEscolha" ||
        ((nome == u"OrdenacaoDestino" || nome == u"OrdenacaoOrigem") && item->BackColor() != 0xFFFFC0u) ||
        (nome == u"OrdenacaoSimples" && !exemplo))
        item->Clear();
    if (nome == u"MultiplaEscolha" || nome == u"OrdenacaoDestino" || nome == u"OrdenacaoOrigem") {
        // Origins skip these two settings, but share the mode, the tag and the reset of the tries
        // with the others.
        if (nome != u"OrdenacaoOrigem") {
            item->setRefazResposta(false);
            item->setAudioHabilitado(false);
        }
        item->setModoOperacao(1);
        item->setTag(QString());
        if (clsCorrecao)
            clsCorrecao->intNumChances = 0;
    } else if (nome == u"TrueFalse") {
        item->setModoOperacao(2);
    } else if (exemplo) {
        item->setCorrigido(false);
        item->setRefazResposta(false);
        item->setAudioHabilitado(false);
        item->setModoOperacao(0);
    } else {
        item->setModoOperacao(2);
    }
}

// Keeping: the answer stays, but its audio is off and its mode follows its kind.
void frmExercicios::mantemControle(const QString& nome, QWidget* c, const QString& tipoSecao)
{
    if (nome == u"TextoExercicio")
        return;
    // Kinds of control without both properties are left alone, since the properties are set by
    // name.
    if (!tem(c, "AudioHabilitado") || !tem(c, "ModoOperacao"))
        return;
    poe(c, "AudioHabilitado", false);
    // Mode 0 is the starting point; the cases below raise it, and a control that fits none of them
    // keeps 0.
    poe(c, "ModoOperacao", 0);
    const bool teste = ehProva(tipoSecao);
    if (nome == u"TrueFalse" || nome == u"Tracejado" || nome == u"MultiplaEscolha")
        return;
    if (nome == u"OrdenacaoDestino") {
        if (teste)
            poe(c, "ModoOperacao", 1);
        return;
    }
    const QString modo = le(c, "ModoCorrecao").toString();
    const bool corrigido = le(c, "Corrigido").toBool();
    // Not every control has this property, so its presence is tested before it is read.
    const bool livre = tem(c, "Livre") && le(c, "Livre").toBool();
    const bool caixa = nome == u"ConteudoResposta";
    const bool vazia = caixa && le(c, "Text").toString().isEmpty();
    // The order of the cases matters. In a test, a BP or MS box stops at the first: 3 if corrected
    // or empty, otherwise 1. Other boxes that are free, empty, or enabled and uncorrected reach
    // the last: DD or BP gives 1, MS gives 3, the rest 2. A corrected, filled box that isn't free
    // keeps 0 there.
    if (caixa && (modo == u"BP" || modo == u"MS") && teste)
        poe(c, "ModoOperacao", corrigido || vazia ? 3 : 1);
    else if (modo == u"EL" && corrigido && livre && teste)
        poe(c, "ModoOperacao", 3);
    else if (caixa && ((le(c, "Enabled").toBool() && !corrigido) || livre || vazia))
        poe(c, "ModoOperacao", modo == u"DD" || modo == u"BP" ? 1 : modo == u"MS" ? 3 : 2);
}

} // namespace pel
