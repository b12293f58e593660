// The eraser: clears the answers of the current question that the screen shows and that are
// not corrected yet, in the controls and, for some kinds, in the student database; then sets
// the toolbar for the new state and resumes a move to another screen that waited for it.
#include "player/frmExercicios.h"

#include "base/Error.h"
#include "base/Wait.h"
#include "core/App.h"
#include "core/WindowUtilities.h"
#include "correction/Correcao.h"
#include "database/Database.h"
#include "items/LateBound.h"
#include "player/LeituraJogador.h"

namespace pel {

namespace {

// Key values compared as the stored values they are (numbers of any width, texts).
bool mesma(const QVariantList& a, const QVariantList& b)
{
    // Keys of different lengths never match. Values are compared as text without regard to case,
    // so the number 5 equals the text "5".
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).toString().compare(b.at(i).toString(), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

// Whether the control's text is struck out. A control whose font can't be read as an object counts
// as not struck out.
bool riscado(QWidget* w)
{
    QObject* fonte = qvariant_cast<QObject*>(le(w, "Font"));
    return fonte && fonte->property("Strikethrough").toBool();
}

} // namespace

// One run of the eraser. It walks the answers of the question, lets a method for each mode clear
// what is still open, and then sets the toolbar by the mode of the last answer.
class ApagaRespostas {
public:
    explicit ApagaRespostas(frmExercicios& p) : p_(p), bd_(p.app_.bd), e_(p.estadoCorrecao) {}

    void executa()
    {
        e_.Action.clear();
        // These three are filled by the walk and read after it or by later answers: whether the
        // key may still be shown, whether the last choice's text box belongs to a question that
        // isn't free, and the try of the last dashed gap.
        bool mostraChave = true;
        bool naoLivre = false;
        int ultimaChance = 0;
        p_.setCursor(Qt::WaitCursor);
        doEvents();
        // The pointer is held from here on, so each way out has to release it.
        LimitaCursor(0, 0, 0, 0, QStringLiteral("FrmBarraExercicios"));

        // The walk has a cursor of its own: erasing an answer box records its emptied text, which
        // moves the shared answers cursor and would end the walk after the first answer.
        const auto cursor = bd_.rsRespostas->Clone();
        db::Recordset& resp = *cursor;
        // Taken before the walk, because the lookups inside it move rsQuestoes.
        const QVariantList questao = chaveResposta(*bd_.rsQuestoes, 4);
        achaLinha(resp, "Index1", questao);
        for (; !resp.NoMatch() && !resp.Eof(); resp.MoveNext()) {
            // The index keeps the answers of one question together, so the first row with another
            // key ends the walk.
            if (!mesma(chaveResposta(resp, 4), questao))
                break;
            const QVariantList k = chaveResposta(resp, 7);
            // When no block is found, the mode of the answer before remains in force.
            if (achaLinha(*bd_.rsBlocos, "PrimaryKey", k.mid(0, 5)))
                e_.strModoCorrecaoAtual = bd_.rsBlocos->text("TipoBloco");
            // A block marked NT leaves the mode to its question, which is found with the first
            // four key values.
            if (e_.strModoCorrecaoAtual == u"NT" && achaLinha(*bd_.rsQuestoes, "PrimaryKey", k.mid(0, 4)))
                e_.strModoCorrecaoAtual = bd_.rsQuestoes->text("TipoQuestao");
            const QString modo = e_.strModoCorrecaoAtual;
            if (modo == u"NT") {
                // Neither block nor question has a mode: stop, but give the pointer back.
                p_.unsetCursor();
                LiberaCursor();
                return;
            }
            if (modo == u"AC")
                colunas(k);
            else if (modo == u"BP" || modo == u"DD")
                palavra(k);
            else if (modo == u"MS" || modo == u"MC")
                escolha(k, naoLivre);
            else if (modo == u"EL" || modo == u"BM")
                digitadas(k, mostraChave, ultimaChance);
            else if (modo == u"OR")
                ordenacao(k);
            else if (modo == u"TF")
                verdadeiroFalso(k);
        }

        // All that follows depends on the mode of the last answer walked, not on each answer's
        // own.
        const QString modo = e_.strModoCorrecaoAtual;
        // Read after the walk, since digitadas may have emptied it to call off the waiting move.
        const QString veioDe = p_.CameFrom();
        LiberaCursor();
        if (modo != u"EL" && modo != u"BM")
            p_.EnableButtons();
        botao(2, false);
        botao(3, false);

        if (veioDe == u"avanca" || veioDe == u"volta" || veioDe == u"fechar") {
            // The waits and page moves below can let the form be closed. p_ is a plain reference
            // and can't tell, so this pointer is tested before the form is used again.
            QPointer<frmExercicios> vivo(&p_);
            if (veioDe == u"fechar") {
                if (p_.app_.mensagem.blnMensagemAberta)
                    p_.app_.forms.unload(QStringLiteral("frmMensagem"));
                p_.TimeInterval(1);
                if (vivo)
                    p_.Fechar_Click();
                // Nothing more is set after closing, as the form may be gone.
                return;
            }
            p_.TimeInterval(veioDe == u"avanca" ? 2 : 1);
            if (!vivo)
                return;
            p_.setEnabled(true);
            if (veioDe == u"avanca")
                p_.AvancaPagina_Click();
            else
                p_.VoltaPagina_Click();
            // The page move itself may also have closed the form.
            if (!vivo)
                return;
        }
        // For MC, the two buttons go off if the last box visited was not free, and either the move
        // was backwards or the section isn't IP.
        if (modo == u"MC" && naoLivre && (veioDe == u"volta" || bd_.rsSecoes->text("TipoSecao") != u"IP")) {
            botao(12, false);
            botao(10, false);
        }
        if (modo != u"MC")
            regras(modo, ultimaChance);
        // After regras, so that the buttons banco switches off for a wrong answer stay off.
        if (modo == u"BP" || modo == u"DD")
            banco();

        // The waiting move has been dealt with; left in place, it would be resumed by the next
        // erase too.
        p_.setCameFrom(QString());
        // These limits come after the rules by mode, which may have enabled both buttons without
        // regard to the first and last screen.
        if (bd_.intTelaAtual == p_.telas.intPrimeiraTela())
            botao(1, false);
        if (bd_.intTelaAtual == p_.telas.intUltimaTela() && p_.AvancaSSB)
            botao(4, false);
        if (modo == u"OR" || modo == u"AC") {
            botao(3, false);
            if (p_.app_.geral.strIdiomaLivro == u"ESP") {
                botao(21, false);
                botao(22, false);
            }
        }
        if (modo == u"EL" || modo == u"BM")
            p_.LockLacunasTrac(false, 0);
        p_.setEnabled(true);
        p_.unsetCursor();
        p_.SetFocusObj();
        LiberaCursor();
    }

private:
    void botao(int n, bool on) { p_.setToolbarButtonEnabled(n, on); }
    bool ligado(int n) const { return p_.toolbarButtonEnabled(n); }

    // The answer's link on this screen, by the link index that ends in CodTela.
    bool linkNaTela(db::Recordset& link, const char* indice, const QVariantList& k)
    {
        // Adds the screen shown to the seven key values, so the seek is made with eight.
        return achaLinha(link, indice, k + QVariantList{bd_.intTelaAtual});
    }

    // Matching columns: the destination is found through the answer and the origin through its
    // exercise. Either is left alone once corrected.
    void colunas(const QVariantList& k)
    {
        db::Recordset& rpo = *bd_.rsRespostasPreenchemObjetos;
        // This index is sought without the screen, so the screen of the row found has to be
        // compared afterwards.
        if (achaLinha(rpo, "Index5", k + QVariantList{QStringLiteral("OrdenacaoDestino")}) &&
            rpo.intValue("CodTela") == bd_.intTelaAtual) {
            const int i = rpo.intValue("IndiceObjeto");
            QWidget* d = p_.objetos.OrdenacaoDestino.at(i);
            if (d && !le(d, "Corrigido").toBool()) {
                poe(d, "RightAnsw", 0);
                faz(d, "ResetColor");
                p_.borracha.EraseFromBDAluno(&p_.objetos.OrdenacaoDestino, i, 0);
            }
        }
        db::Recordset& epo = *bd_.rsExerciciosPreenchemObjetos;
        if (achaLinha(epo, "Index2", k.mid(0, 6)) && epo.intValue("CodTela") == bd_.intTelaAtual) {
            const int i = epo.intValue("IndiceObjeto");
            QWidget* o = p_.objetos.OrdenacaoOrigem.at(i);
            if (o && !le(o, "Corrigido").toBool()) {
                faz(o, "ResetColor");
                // The list of flags may be shorter than the array of origins, so the number is
                // checked first.
                if (i < p_.m.vetOrigemCorrigida.size())
                    p_.m.vetOrigemCorrigida[i] = false;
                p_.aparencia.ResetaOrdenacaoOrigem();
            }
        }
    }

    void palavra(const QVariantList& k)
    {
        db::Recordset& rpo = *bd_.rsRespostasPreenchemObjetos;
        if (!linkNaTela(rpo, "Index7", k))
            return;
        const int i = rpo.intValue("IndiceObjeto");
        ObjCheck* marca = p_.objetos.Check.at(i);
        QWidget* cx = p_.objetos.ConteudoResposta.at(i);
        // A caption on the mark means that the answer has been judged already, so the box keeps
        // its text.
        if (!cx || (marca && !marca->Caption().isEmpty()))
            return;
        // Set before the text is emptied, so that anything reacting to the change finds the action
        // in place.
        e_.Action = QStringLiteral("Type");
        poe(cx, "Text", QString());
        const QString tipo = bd_.rsSecoes->text("TipoSecao");
        // Only in these two kinds of section is the row erased here explicitly. The guard object
        // lives until the end of the block and so covers the whole erase.
        if (tipo == u"PT" || tipo == u"PL") {
            const Borracha::Apagando apagando(p_.borracha);
            p_.borracha.EraseFromBDAluno(&p_.objetos.ConteudoResposta, i, 0);
        }
    }

    void escolha(const QVariantList& k, bool& naoLivre)
    {
        // A cursor of its own, so that lookups made inside the loop can't move the walk over the
        // options.
        auto opo = bd_.rsOpcoesPreenchemObjetos->Clone();
        if (!linkNaTela(*opo, "Index6", k))
            return;
        for (; !opo->Eof(); opo->MoveNext()) {
            if (!mesma(chaveResposta(*opo, 7), k) || opo->intValue("CodTela") != bd_.intTelaAtual)
                break;
            p_.ObtemObjetoTela(opo->text("NomeObjeto"));
            ControlArrayBase* arr = e_.objControleAtual;
            const int i = opo->intValue("IndiceObjeto");
            QWidget* c = arr ? arr->element(i) : nullptr;
            if (!c)
                continue;
            // An option with this background that isn't checked loses its colour and its row. The
            // walk then goes on to the next option without looking at the text boxes.
            if (le(c, "BackColor").toUInt() == 0xFF0000u && !le(c, "Checked").toBool()) {
                faz(c, "ResetColor");
                p_.borracha.EraseFromBDAluno(arr, i, 0);
                continue;
            }
            db::Recordset& rpo = *bd_.rsRespostasPreenchemObjetos;
            if (!achaLinha(rpo, "Index3", k))
                continue;
            for (; !rpo.Eof() && mesma(chaveResposta(rpo, 7), k); rpo.MoveNext()) {
                p_.ObtemObjetoTela(rpo.text("NomeObjeto"));
                if (rpo.text("NomeObjeto") != u"ConteudoResposta")
                    continue;
                QWidget* cx = p_.objetos.ConteudoResposta.at(rpo.intValue("IndiceObjeto"));
                // Locked or disabled boxes keep their text and don't affect naoLivre.
                if (!cx || le(cx, "Locked").toBool() || !le(cx, "Enabled").toBool())
                    continue;
                if (achaLinha(*bd_.rsExercicios, "PrimaryKey", chaveResposta(rpo, 6))) {
                    const bool qLivre = achaLinha(*bd_.rsQuestoes, "PrimaryKey", chaveResposta(rpo, 4)) &&
                                        bd_.rsQuestoes->boolValue("IndicaLivre");
                    // True only if neither the exercise nor its question is free. Each box
                    // overwrites it, so the last one visited counts.
                    naoLivre = !bd_.rsExercicios->boolValue("IndicaLivre") && !qLivre;
                }
                poe(cx, "Text", QString());
            }
        }
    }

    void digitadas(const QVariantList& k, bool& mostraChave, int& ultimaChance)
    {
        p_.borracha.marcaRespostasApagadas();
        auto rpo = bd_.rsRespostasPreenchemObjetos->Clone();
        const bool achou = linkNaTela(*rpo, "Index7", k);
        // With both of these buttons off, the others follow, even if the answer has no link on
        // this screen; the test for the link comes afterwards.
        if (!ligado(1) && !ligado(2)) {
            botao(10, false);
            botao(12, false);
            if (p_.app_.geral.strIdiomaLivro == u"ESP") {
                botao(21, false);
                botao(22, false);
            }
        }
        if (!achou)
            return;
        for (; !rpo->Eof(); rpo->MoveNext()) {
            // The index keeps the rows of one answer on one screen together, so the first that
            // differs ends the loop.
            if (rpo->intValue("CodTela") != bd_.intTelaAtual || rpo->intValue("CodExercicio") != k.at(5).toInt() ||
                rpo->intValue("CodResposta") != k.at(6).toInt())
                break;
            const QString nome = rpo->text("NomeObjeto");
            p_.ObtemObjetoTela(nome);
            const int i = rpo->intValue("IndiceObjeto");
            QWidget* c = e_.objControleAtual ? e_.objControleAtual->element(i) : nullptr;
            if (!c)
                continue;
            if (nome == u"ConteudoResposta") {
                // Corrected work is recognised by its state: a disabled, locked or struck-out box
                // is passed over.
                if (!le(c, "Enabled").toBool() || le(c, "Locked").toBool() || riscado(c))
                    continue;
                // The row goes while the array found above is still the current one, before the
                // text changes and events are handled.
                p_.borracha.EraseFromBDAluno(e_.objControleAtual, i, 0);
                e_.Action = QStringLiteral("Type");
                poe(c, "Text", QString());
                p_.entrada.setAltEnter(false);
                p_.MudaCorConteudoResposta(i, false);
                poe(c, "BackColor", 0xFFFFFFu);
                doEvents();
                if (!p_.CameFrom().isEmpty()) {
                    // Looks at the other boxes before showing the key. One with a # or struck-out
                    // text stops the key for the rest of the walk and calls off the waiting move.
                    for (int j = 1; j <= p_.objetos.contadores().intQtdConteudoResposta; ++j) {
                        QWidget* outra = p_.objetos.ConteudoResposta.at(j);
                        if (j == i || !outra)
                            continue;
                        if (le(outra, "Text").toString().contains(QLatin1Char('#')) || riscado(outra)) {
                            mostraChave = false;
                            p_.setCameFrom(QString());
                        }
                    }
                    if (mostraChave && p_.clsCorrecao)
                        p_.clsCorrecao->ExibeGabarito(qint16(i));
                }
            } else if (nome == u"Tracejado") {
                if (le(c, "Corrigido").toBool() || riscado(c))
                    continue;
                botao(3, false);
                faz(c, "ClearAnswer");
                // Read after the clearing; the last gap walked decides. regras takes 2 as a second
                // chance when no tab number is set.
                ultimaChance = le(c, "ChanceCorrecao").toInt();
                if (!p_.CameFrom().isEmpty() && mostraChave && p_.clsCorrecao)
                    p_.clsCorrecao->ExibeGabarito(qint16(i));
            }
        }
    }

    void ordenacao(const QVariantList& k)
    {
        db::Recordset& rpo = *bd_.rsRespostasPreenchemObjetos;
        if (!linkNaTela(rpo, "Index7", k))
            return;
        QWidget* o = p_.objetos.OrdenacaoSimples.at(rpo.intValue("IndiceObjeto"));
        // Empties the control alone; unlike the other modes, no row is erased here directly.
        if (o && !le(o, "Checked").toBool())
            poe(o, "Default", QString());
    }

    void verdadeiroFalso(const QVariantList& k)
    {
        db::Recordset& rpo = *bd_.rsRespostasPreenchemObjetos;
        if (!linkNaTela(rpo, "Index7", k))
            return;
        const int i = rpo.intValue("IndiceObjeto");
        QWidget* tf = p_.objetos.TrueFalse.at(i);
        // A corrected letter stays both on the screen and in the database.
        if (!tf || le(tf, "Corrigido").toBool())
            return;
        faz(tf, "EraseAnswer");
        p_.borracha.EraseFromBDAluno(&p_.objetos.TrueFalse, i, 0);
    }

    // Sets the toolbar by mode for every mode but MC. The steps build on each other, so a later
    // one may undo an earlier one.
    void regras(const QString& modo, int ultimaChance)
    {
        if (e_.blnLacunaTodaCorrigida)
            botao(1, p_.EnablePrevious());
        if (modo != u"MS") {
            botao(13, p_.EnableMenu());
        } else {
            botao(1, p_.EnablePrevious());
            botao(2, false);
            botao(3, false);
        }
        if (modo != u"EL" && modo != u"MS")
            botao(4, p_.EnableNext());
        // A choice whose tries are used up waits for its right option to be copied: the student
        // may not restart, go to the first screen or print meanwhile. No tries at all (a test, a
        // question finished) is not that.
        if (modo == u"MS" && p_.clsCorrecao && p_.clsCorrecao->intTotChances != 0 &&
            p_.clsCorrecao->intNumChances == p_.clsCorrecao->intTotChances) {
            botao(9, false);
            botao(11, false);
            botao(14, false);
        }
        if (modo == u"EL") {
            // With a tab number, the status table decides, and a number above 50 counts as no
            // second chance. With tab number 0, the try of the last dashed gap decides: 2 means a
            // second chance.
            const bool segundaChance =
                e_.IndTab != 0 ? (e_.IndTab <= 50 && p_.estadoCorrecao.vetStatusCorrecao[1][e_.IndTab] == u"1") : ultimaChance == 2;
            if ((e_.intQtdMultiplaEscolha < 2 || !e_.blnCorrecaoEmCurso) && !segundaChance) {
                botao(4, p_.EnableNext());
            } else {
                // During a second chance, or while a correction with two or more choices is under
                // way, the student can't leave the screen by these buttons.
                for (int n : {1, 9, 4, 13, 14})
                    botao(n, false);
            }
        }
        // Must come last, as it reads the state the steps above have left.
        if (ligado(1) || ligado(4) || ligado(3)) {
            botao(12, true);
        } else {
            botao(12, false);
            botao(10, false);
        }
    }

    // The word bank after erasing: the toolbar first, then each word's visibility and colour.
    void banco()
    {
        for (int i = 1; i <= p_.objetos.contadores().intQtdConteudoResposta; ++i) {
            QWidget* cx = p_.objetos.ConteudoResposta.at(i);
            if (cx && le(cx, "Tag").toString() == u"Erro") {
                for (int n : {1, 12, 10, 13, 4})
                    botao(n, false);
                // One wrong answer left is enough to switch the buttons off.
                break;
            }
        }
        const QString tipo = bd_.rsSecoes->text("TipoSecao");
        for (int i = 1; i <= p_.objetos.contadores().intQtdDragDropOrigem; ++i) {
            QWidget* d = p_.objetos.DragDropOrigem.at(i);
            if (!d)
                continue;
            // In these sections a word still used elsewhere is hidden and marked corrected, and a
            // freed word comes back. In others the words keep their state.
            if ((tipo == u"PT" || tipo == u"PL") && p_.clsCorrecao) {
                const bool usado =
                    p_.clsCorrecao->JaFoiUsado(le(d, "Texto").toString(), bd_.rsBlocos->text("TipoBloco"));
                poe(d, "Visible", !usado);
                poe(d, "Corrigido", usado);
            }
            // Reads the state just set, so a used word keeps its colours.
            if (le(d, "Visible").toBool() && !le(d, "Corrigido").toBool())
                faz(d, "ResetColor");
        }
    }

    frmExercicios& p_;
    ModBD& bd_;
    EstadoCorrecao& e_;
};

// The object lives for this one call, so the references it holds to the form can't outlast it.
void frmExercicios::EraseAllAnswers()
{
    ApagaRespostas(*this).executa();
}

} // namespace pel
