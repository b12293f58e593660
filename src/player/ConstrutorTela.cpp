// The exercise player's screen builder: the queries of a screen's objects, and the build of one
// control per row of them, with its content, pictures, numbers, shadow and statement slider.
#include "player/frmExercicios.h"
#include "player/AudioExercicio.h"

#include "player/LinhasObjetos.h"
#include "base/Error.h"
#include "base/Text.h"
#include "base/Wait.h"
#include "core/App.h"
#include "correction/Correcao.h"

namespace pel {

using namespace linhas;

namespace {

// Rows under these three names describe no control: constroiLinhas builds nothing for them and
// contaEPreenche gives them no content, though a shadow or a virtual object marked on the row is
// still handled.
const QString kFrmMontador = QStringLiteral("FrmMontador");
const QString kForm = QStringLiteral("Form");
const QString kMensagem = QStringLiteral("Mensagem");

// A true answer also licenses the static_cast to FxImage in constroiControle and ajustaFigura, so
// a name may join the list only if its collection holds FxImage controls.
bool ehFigura(const QString& nome)
{
    return nome == u"ImagemQuestao" || nome == u"ImagemBloco" || nome == u"ImagemExercicio";
}
// The items that ajustaItem dresses. MultiplaEscolha stays out because ajustaEscolha handles it,
// and the chain in constroiControle tests this list first, so adding it here would bypass that
// method.
bool ehItem(const QString& nome)
{
    static const QStringList itens = {"TrueFalse", "OrdenacaoOrigem", "OrdenacaoDestino",
                                      "DragDropOrigem", "Tracejado", "OrdenacaoSimples"};
    return itens.contains(nome);
}

} // namespace

// ---------------------------------------------------------------- queries on the screen objects

ConsultaObjetos frmExercicios::consultaObjetosQuestao(int tela)
{
    return {QStringLiteral("SELECT * FROM Objetos WHERE ((CodTela = ?) AND ((NomeObjeto = 'EnunciadoQuestao')"
                           " OR (NomeObjeto = 'TxtIlustrQuestao') OR (NomeObjeto = 'ImagemQuestao')))"
                           " Order by OrdemTela DESC"),
            {tela}};
}
ConsultaObjetos frmExercicios::consultaObjetosTela(int tela)
{
    // ScrollBox1 is left out because carregaTela builds the scroll boxes in a second pass of their
    // own; a box returned here as well would be built twice.
    return {QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto <> 'ScrollBox1'"
                           " ORDER BY OrdemTela DESC"),
            {tela}};
}
ConsultaObjetos frmExercicios::consultaScrollBoxes(int tela)
{
    return {QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? AND NomeObjeto = 'ScrollBox1'"
                           " ORDER BY OrdemTela DESC"),
            {tela}};
}
ConsultaObjetos frmExercicios::consultaTodosObjetos(int tela)
{
    return {QStringLiteral("SELECT * FROM Objetos WHERE CodTela = ? ORDER BY OrdemTela DESC"), {tela}};
}

// Replaces the current object rows and keeps the query text with its parameters, so the two saved
// fields describe what rsObjetos holds. The builder walks whatever was opened here last, so this
// must run before CarregarObjetos.
void frmExercicios::AbreObjetos(const QString& sql, const QVariantList& params)
{
    m.strSQLObjetos = sql;
    m.strSQLObjetosParametros = params;
    app_.bd.rsObjetos = app_.bd.dbLivro->OpenDynaset(sql, params);
}

// Opens one pass's query and builds it when it has rows.
void frmExercicios::carregaTela(int tela, bool passoQuestao)
{
    const ConsultaObjetos passos[] = {consultaObjetosTela(tela), consultaScrollBoxes(tela)};
    // The question pass ends here with rsObjetos still on the question's own query; only the
    // screen passes go on to reopen the full set of rows.
    if (passoQuestao) {
        const ConsultaObjetos q = consultaObjetosQuestao(tela);
        AbreObjetos(q.sql, q.params);
        if (temLinhas(*app_.bd.rsObjetos))
            CarregarObjetos();
        return;
    }
    // Building a pass yields to the event loop, where the window may be destroyed. The guard is
    // tested before the next pass because AbreObjetos touches members.
    for (const ConsultaObjetos& c : passos) {
        QPointer<frmExercicios> vivo(this);
        AbreObjetos(c.sql, c.params);
        if (temLinhas(*app_.bd.rsObjetos))
            CarregarObjetos();
        if (!vivo)
            return;
    }
    // Nothing is built from this query. The passes leave rsObjetos on the scroll boxes alone, so
    // the whole screen is reopened, positioned at its start, for whoever reads the rows
    // afterwards.
    const ConsultaObjetos todos = consultaTodosObjetos(tela);
    AbreObjetos(todos.sql, todos.params);
}

// ---------------------------------------------------------------- the screen builder

void frmExercicios::ObtemObjetoTela(const QString& nome)
{
    // The result is null for a name outside the known collections, and constroiLinhas relies on
    // that to skip the row instead of loading a control for it.
    estadoCorrecao.objControleAtual = objetos.colecaoDeObjeto(nome);
}

// The full build of the rows already open in rsObjetos. It forgets the saved scroll position and
// ends with a yield, so a caller must check that the window still exists before touching it.
void frmExercicios::CarregarObjetos()
{
    reconstrucaoPagina_ = false;
    m.strPosicaoScroll.clear();
    constroiLinhas();
}

// The page rebuild over the rows already open. The flag set here changes the order of several
// steps below, leaves the question's own objects alone and skips both the deferred stacking and
// the final yield.
void frmExercicios::CarregarObjs()
{
    // The saved scroll position is the page change's to put back: it stays.
    reconstrucaoPagina_ = true;
    constroiLinhas();
}

// Walks rsObjetos once from its current row to the end. Each row picks its collection, is counted
// and given its content, and then becomes a control. The order matters: constroiControle reads
// strConteudoObjeto and the records that the content step left current.
void frmExercicios::constroiLinhas()
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    const bool pagina = reconstrucaoPagina_;
    estadoCorrecao.Action.clear();
    m.blnMontandoTela = true;
    // The flag goes with the build even when a row fails: left set it would keep the toolbar
    // deaf for the rest of the section.
    QPointer<frmExercicios> vivo(this);
    // The guard refers to `vivo`, which is declared before it and so is destroyed after it. The
    // reference is therefore still valid on each way out, including an exception or the early
    // return when the window is gone.
    struct Fim {
        QPointer<frmExercicios>& w;
        ~Fim()
        {
            if (w) {
                w->empilhaConstruidos(); // what was built stacks even when a row failed
                w->m.blnMontandoTela = false;
                w->reconstrucaoPagina_ = false;
            }
        }
    } fim{vivo};

    pilhaConstrucao_.clear();
    while (!rs.Eof()) {
        const QString nome = rs.text("NomeObjeto");
        ObtemObjetoTela(nome);
        estadoCorrecao.intIndiceObjeto = rs.intValue("IndiceObjeto");
        // Cleared for each row, so that a row whose option is not found shows empty text and not
        // the text of the row before it.
        strConteudoObjeto.clear();
        // The page rebuild leaves the question's own objects as the question's build made them.
        const bool semControle =
            nome == kForm || nome == kMensagem || nome == kFrmMontador || (pagina && ehNivelQuestao(nome));
        if (!semControle && !estadoCorrecao.objControleAtual) {
            // Content outside the known collections: the row is skipped, the rest of the screen built.
            qWarning("Objetos: screen %d has a row of unknown collection '%s'", int(app_.bd.intTelaAtual),
                     qPrintable(nome));
        } else {
            // Stays at its defaults for a question-level row of a page rebuild, which must be
            // neither counted nor filled a second time.
            OpcaoDaLinha opcao;
            if (!(pagina && ehNivelQuestao(nome)))
                opcao = contaEPreenche(nome);
            if (!semControle) {
                constroiControle(nome, opcao);
                if (!vivo)
                    return;
            } else if (pagina && !ehNivelQuestao(nome)) {
                colocaSombra(nome); // a row without a control still casts its shadow here
            }
        }
        // Outside the branches above on purpose: a virtual row is handled even when it got no
        // control or its collection is unknown.
        if (rs.boolValue("ObjetoVirtual"))
            objetosVirtuais.TrataObjetoVirtual(nome, false, 0);
        rs.MoveNext();
    }
    // Stacks before the yield below, so that the first painting already shows the final order. The
    // guard's later call then finds the list empty and does nothing.
    empilhaConstruidos();
    if (!pagina) {
        // One yield for the whole screen: timers and painting wait for the build, not per row.
        doEvents();
        if (!vivo)
            return;
    }
    // The question's single number stays above the controls of every screen of the question.
    if (pagina && objetos.NumeroQuestao.count() == 2 && objetos.NumeroQuestao.exists(1))
        objetos.NumeroQuestao[1]->raise();
    // A free question overrides the Livre that ligaCaixaResposta took from each exercise. Indices
    // run from 1 to the counter and may have gaps, hence the null test.
    if (app_.bd.rsQuestoes->boolValue("IndicaLivre"))
        for (int i = 1; i <= objetos.contadores().intQtdConteudoResposta; ++i)
            if (auto* caixa = objetos.ConteudoResposta.at(i))
                poe(caixa, "Livre", true);
    if (objetos.fxlblSom.count() > 1)
        ZOrderLinhaCheck();
}

// Counts the row and finds its content in one of two ways: buscaOpcao for text that belongs to an
// option, PreencheConteudo for the rest. The returned option stays at its defaults for rows that
// are not options.
frmExercicios::OpcaoDaLinha frmExercicios::contaEPreenche(const QString& nome)
{
    if (int* c = objetos.contador(nome))
        ++*c;
    OpcaoDaLinha opcao;
    // Tracejado is looked up here but is missing from the list below, so it goes on to
    // PreencheConteudo with its link row current.
    if (nome == u"MultiplaEscolha" || nome == u"DragDropOrigem" || nome == u"Tracejado")
        opcao = buscaOpcao(nome);
    // These rows either carry no text or, for the two option types, already received it from
    // buscaOpcao. Calling PreencheConteudo for them is not needed.
    if (nome == u"Check" || nome == u"Check1" || nome == u"Linha" || nome == u"ScrollBox1" || nome == kForm ||
        nome == kMensagem || nome == kFrmMontador || nome == u"MultiplaEscolha" || nome == u"DragDropOrigem")
        return opcao;
    PreencheConteudo(nome);
    return opcao;
}

// Follows the link row of this screen, name and index to its block, its exercise where needed, and
// its option. The shared recordsets stay where the searches put them, and ajustaEscolha and
// ajustaItem read them later, so nothing may move them in between.
frmExercicios::OpcaoDaLinha frmExercicios::buscaOpcao(const QString& nome)
{
    ModBD& bd = app_.bd;
    OpcaoDaLinha opcao;
    db::Recordset& link = *bd.rsOpcoesPreenchemObjetos;
    busca(link, "Index2", {bd.intTelaAtual, nome, estadoCorrecao.intIndiceObjeto});
    if (nome == u"Tracejado")
        return opcao; // the link stays current for the gap filler
    // A missing link is content the builder cannot build: reading its key raises 3021.
    busca(*bd.rsBlocos, "PrimaryKey", chave(link, 5));
    // Only a multiple choice moves the current exercise; ajustaEscolha then reads that row's
    // IndicaLivre. A dragged word leaves rsExercicios where it was.
    if (nome == u"MultiplaEscolha")
        busca(*bd.rsExercicios, "PrimaryKey", chave(link, 6));
    const QString tipoBloco = bd.rsBlocos->text("TipoBloco");
    // A block of type NT defers to its question: an NT block under a question of type BM gives
    // mode BM, while a block of type DD gives DD whatever the question says.
    opcao.modo = tipoBloco == u"NT" ? bd.rsQuestoes->text("TipoQuestao") : tipoBloco;
    // The same eight-field key is searched in either table. Only dragged words in mode BM come
    // from rsPalavrasAssociadas, and ajustaItem makes the same choice when it numbers them, so the
    // two tests must agree.
    if (nome == u"DragDropOrigem" && opcao.modo == u"BM") {
        opcao.encontrada = busca(*bd.rsPalavrasAssociadas, "PrimaryKey", chave(link, 8));
        if (opcao.encontrada)
            strConteudoObjeto = bd.rsPalavrasAssociadas->text("ConteudoOpcao");
    } else {
        opcao.encontrada = busca(*bd.rsOpcoes, "PrimaryKey", chave(link, 8));
        if (opcao.encontrada)
            strConteudoObjeto = bd.rsOpcoes->text("ConteudoOpcao");
    }
    return opcao;
}

// Loads the control at the row's index, sets what the types share, hooks up its events, then hands
// it to the step for its type. The shadow and the stacking come last, since they depend on the
// widgets already created.
void frmExercicios::constroiControle(const QString& nome, const OpcaoDaLinha& opcao)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    const int indice = estadoCorrecao.intIndiceObjeto;
    QWidget* w = objetos.carregaElemento(nome, indice);
    ligaRotulo(nome, w);
    if (ehTexto(nome))
        poe(w, "TabStop", false);
    if (!reconstrucaoPagina_) // the page rebuild leaves the examples to the view refresh
        aparencia.PreencheExemplo();
    poe(w, "Top", rs.intValue("PosicaoSuperior"));
    poe(w, "Left", rs.intValue("PosicaoEsquerda"));
    // An answer box is made 60 units taller than its row says: a row height of 300 gives 360.
    // Other controls keep the row's height.
    poe(w, "Height", rs.intValue("Altura") + (nome == u"ConteudoResposta" ? 60 : 0));
    poe(w, "Width", rs.intValue("Largura"));
    // Lines and check marks have no ground set here; a line uses the row's CorFundo as its drawing
    // colour further down.
    if (nome != u"Linha" && nome != u"Check" && nome != u"Check1")
        poe(w, "BackColor", corFundo(rs));
    if (hasMember(w, QStringLiteral("DiretorioIcones")))
        poe(w, "DiretorioIcones", app_.geral.PathIcones);
    if (nome == u"ConteudoResposta")
        ligaCaixaResposta(w);
    ligaFocoLacuna(nome, w);
    ligaEventosDigitacao(nome, w);
    ligaEventosItem(nome, w);
    ligaEventosArrasto(nome, w);
    ligaEventosLacunas(nome, w);

    if (nome == u"ScrollBox1") {
        auto* caixa = objetos.ScrollBox1[indice];
        caixa->SpreadFormScrollNum();
        caixa->setBackColor(corFundo(rs));
        caixa->setForeColor(cor(rs, "CorLetra"));
        caixa->AuthorMode = false;
    } else if (ehTexto(nome) || nome == u"ConteudoResposta") {
        ajustaTextoOuCaixa(nome, w);
    } else if (ehFigura(nome)) {
        ajustaFigura(nome, w);
    } else if (ehItem(nome)) {
        ajustaItem(nome, w, opcao);
    } else if (nome == u"MultiplaEscolha") {
        ajustaEscolha(w, opcao);
    } else if (nome == u"Check" || nome == u"Check1") {
        QObject* fonte = le(w, "Font").value<QObject*>();
        fonte->setProperty("Name", QStringLiteral("CheckDORV"));
        fonte->setProperty("Size", rs.doubleValue("TamanhoLetra"));
        poe(w, "ForeColor", cor(rs, "CorLetra"));
        poe(w, "Caption", QString());
        if (reconstrucaoPagina_)
            w->raise();
    } else if (nome == u"Linha") {
        auto* linha = objetos.Linha[indice];
        linha->setOrientation(qint16(rs.intValue("TipoDesenho")));
        // A line reuses columns meant for boxes: the ground colour draws it and the border width
        // is its thickness. A null border colour leaves the control's own.
        linha->setForeColor(cor(rs, "CorFundo"));
        if (!nulo(rs, "CorBorda"))
            linha->setBorderColor(cor(rs, "CorBorda"));
        linha->setThickness(qint16(rs.intValue("LarguraBorda")));
        linha->setTRANSPARENT(rs.boolValue("Transparencia"));
        linha->AuthorMode = false;
    }
    if (ehFigura(nome))
        static_cast<FxImage*>(w)->Refresh();
    colocaSombra(nome);
    if (reconstrucaoPagina_)
        return; // the page rebuild leaves the stacking to the view refresh

    // The control goes over what its row laid on top (its number, its shadow), in the one
    // stacking pass after the rows: a raise here would reorder the window's children once per
    // row.
    if (QWidget* pai = w->parentWidget()) {
        // A parent's child list runs from the bottom of the stack to the top, so the last widget
        // in it is the topmost. Children that are not widgets are passed over.
        QWidget* topo = nullptr;
        const QObjectList& irmaos = pai->children();
        for (auto it = irmaos.crbegin(); it != irmaos.crend() && !topo; ++it)
            if ((*it)->isWidgetType())
                topo = static_cast<QWidget*>(*it);
        // A control already on top needs no move. Otherwise the pair remembers the topmost widget
        // of this moment, so that controls of later rows still end up above this one.
        if (topo != w)
            pilhaConstrucao_.emplace_back(w, topo);
    }
}

// Applies the noted moves in row order. Stacking each control relative to its own marker keeps the
// layers of the rows, which raising them all to the top would not do for widgets without an entry.
void frmExercicios::empilhaConstruidos()
{
    // The member is emptied before the loop, so a second call, such as the one from the guard in
    // constroiLinhas, has nothing to repeat.
    const auto pilha = std::exchange(pilhaConstrucao_, {});
    for (const auto& [controle, abaixo] : pilha) {
        // A pair is dropped when either widget is gone or the two no longer share a parent, since
        // stacking is only defined among siblings.
        if (!controle || !abaixo || abaixo->parentWidget() != controle->parentWidget())
            continue;
        // Just above `abaixo`: under the widget that follows it, or on top when none does.
        const QObjectList& irmaos = controle->parentWidget()->children();
        QWidget* acima = nullptr;
        // With children control, number, next at positions 3, 4 and 5, the marker is the number at
        // 4 and the search starts at 5. The control goes under next, giving number, control, next.
        for (qsizetype i = irmaos.indexOf(abaixo) + 1; i < irmaos.size() && !acima; ++i)
            if (irmaos[i]->isWidgetType() && irmaos[i] != controle)
                acima = static_cast<QWidget*>(irmaos[i]);
        if (acima)
            controle->stackUnder(acima);
        else
            controle->raise();
    }
}

// Gives an answer box its key, correction mode and scoring from the records current at this row.
// The box must already be loaded, and those recordsets must still stand on its answer.
void frmExercicios::ligaCaixaResposta(QWidget* w)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    poe(w, "TemCheck", rs.boolValue("Acerto"));
    poeChave(w, *bd.rsRespostasPreenchemObjetos, 7);
    const QString modo = estadoCorrecao.strModoCorrecaoAtual;
    poe(w, "ModoCorrecao", modo);
    poe(w, "Livre", bd.rsExercicios->boolValue("IndicaLivre"));
    // The mode of operation follows from the correction mode; for a mode not named here the box
    // keeps the value it had.
    if (modo == u"MS")
        poe(w, "ModoOperacao", 3);
    else if (modo == u"BM" || modo == u"EL")
        poe(w, "ModoOperacao", 2);
    else if (modo == u"BP" || modo == u"DD")
        poe(w, "ModoOperacao", 1);
    // In an FI section each box is worth 1 point whatever its answer row says; elsewhere the
    // maximum comes from MaxPontosResposta.
    const bool fi = bd.rsSecoes->text("TipoSecao") == u"FI";
    poe(w, "PontuacaoMaxima", fi ? 1.0f : float(bd.rsRespostas->doubleValue("MaxPontosResposta")));
    poe(w, "InicioFrase", bd.rsRespostas->boolValue("InicioFrase"));
    // The suffix is added to the Tag already there, so this has to follow anything that sets the
    // Tag.
    if (modo == u"MS")
        poe(w, "Tag", le(w, "Tag").toString() + QStringLiteral("MS"));
}

// Shared by the read-only texts and the answer boxes. Texts get their number, audio and formatted
// content and end disabled; boxes get their typing font and are enabled according to their
// exercise.
void frmExercicios::ajustaTextoOuCaixa(const QString& nome, QWidget* w)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    const bool caixa = nome == u"ConteudoResposta";
    if (!caixa)
        poe(w, "Locked", true);
    if (nome == u"EnunciadoQuestao") {
        numera(QStringLiteral("NumeroQuestao"), nome, bd.rsQuestoes.get(), QStringLiteral("CodQuestao"), false);
        sliderEnunciado(bd.rsQuestoes.get(), QStringLiteral("AudioEnunciado"), false);
    } else if (nome == u"EnunciadoBloco") {
        numera(QStringLiteral("NumeroBloco"), nome, bd.rsBlocos.get(), QStringLiteral("CodBloco"), false);
    } else if (nome == u"TextoExercicio") {
        numera(QStringLiteral("NumeroExercicio"), nome, bd.rsExercicios.get(), QStringLiteral("CodExercicio"), false);
        poeChave(w, *bd.rsExercicios, 6);
        if (bd.rsSecoes->text("TipoSecao") == u"FI") {
            AudioTextoExercicio(estadoCorrecao.intIndiceObjeto);
            db::Recordset& exAluno = *bd.rsExerciciosAluno;
            // Without a student's row for the exercise the audio is enabled. With one, the section
            // must be open and the exercise not yet corrected. The missing row is tested first, so
            // that no field is read from it.
            bool habilitado = exAluno.Eof() || exAluno.NoMatch();
            if (!habilitado)
                habilitado = !bd.rsSecoesAluno->boolValue("Fechado") && !exAluno.boolValue("Corrigido");
            poe(w, "AudioHabilitado", habilitado);
        }
    } else if (nome == u"TxtIlustrQuestao") {
        sliderEnunciado(bd.rsTextoIlustQuestao.get(), QStringLiteral("AudioTextoIlustrativo"), true);
    } else if (nome == u"TxtIlustrExercicio") {
        poeChave(w, *bd.rsExercicios, 6);
        const QString audio = trimBlanks(bd.rsExercicios->text("AudioTextoIlustrativo"));
        if (!audio.isEmpty())
            poe(w, "ArquivoAudio", app_.geral.PathSomEx + bd.rsExercicios->text("AudioTextoIlustrativo"));
    }
    poe(w, "BackColor", corFundo(rs));
    if (caixa)
        poe(w, "Text", QString());
    poe(w, "BorderStyle", rs.intValue("EstiloBorda"));
    const bool pagina = reconstrucaoPagina_;
    // The page rebuild sets the length limit before the content goes in; the full build sets it
    // after, near the end of this method.
    if (pagina)
        poe(w, "MaxLength", rs.intValue("QtdCaracteres"));
    if (caixa) {
        const int largura = le(w, "Width").toInt();
        // A bordered box keeps 50 units free at the right: a width of 2000 gives a margin of 1950,
        // and 2000 without the border.
        poe(w, "RightMargin", le(w, "BorderStyle").toInt() == 1 ? largura - 50 : largura);
        QObject* fonte = le(w, "Font").value<QObject*>();
        fonte->setProperty("Bold", rs.boolValue("Negrito"));
        fonte->setProperty("Italic", rs.boolValue("Italico"));
        fonte->setProperty("Strikethrough", rs.boolValue("Riscado"));
        fonte->setProperty("Underline", rs.boolValue("Sublinhado"));
        if (!nulo(rs, "TamanhoLetra"))
            fonte->setProperty("Size", rs.doubleValue("TamanhoLetra"));
        if (!nulo(rs, "TipoLetra"))
            fonte->setProperty("Name", rs.text("TipoLetra"));
        // Typing starts in that font and in blue. The colour goes first, while the box is empty:
        // the change handler then sees the trial text once, and a locked box that takes words
        // ends black all the same, the trial text written back in black.
        poe(w, "ForeColor", quint32(0x00FF0000u));
        poe(w, "Text", pagina ? QStringLiteral(" ") : QStringLiteral("a"));
        poe(w, "Text", QString());
        poe(w, "TabIndex", rs.intValue("OrdemTabulacao"));
        // Only the page rebuild puts content into the box. After a full build it is left empty at
        // this point.
        if (pagina)
            poe(w, "Text", strConteudoObjeto);
    } else {
        // The whole text is selected first, so the formatted content replaces what was there
        // instead of being inserted beside it.
        poe(w, "SelStart", 0);
        poe(w, "SelLength", le(w, "Text").toString().size());
        poe(w, "SelRTF", strConteudoObjeto);
        if (pagina)
            poe(w, "SelLength", 0); // nothing stays selected
    }
    if (!pagina)
        poe(w, "MaxLength", rs.intValue("QtdCaracteres"));
    // The first six fields of the answer's key name its exercise, and that decides whether the box
    // accepts typing. Texts are disabled in either build.
    if (caixa)
        poe(w, "Enabled", ExercicioLivre(chave(*bd.rsRespostasPreenchemObjetos, 6)));
    else
        poe(w, "Enabled", false);
}

// Sets the picture's look and loads it by level: question, block or exercise. Null columns leave
// the control's own value. Only a question picture can bring up the statement slider.
void frmExercicios::ajustaFigura(const QString& nome, QWidget* w)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    auto* figura = static_cast<FxImage*>(w);
    const int indice = estadoCorrecao.intIndiceObjeto;
    figura->setEnabled(false);
    figura->setTRANSPARENT(rs.boolValue("Transparencia"));
    if (!nulo(rs, "CorTransparencia"))
        figura->setTransparentColor(cor(rs, "CorTransparencia"));
    if (!nulo(rs, "LarguraBorda"))
        figura->setBorderWidth(qint16(rs.intValue("LarguraBorda")));
    // Both builds set the same border colour, the page rebuild before the picture is loaded and
    // the full build after it. Only one of the two places runs.
    const bool bordaAntes = reconstrucaoPagina_;
    if (bordaAntes && !nulo(rs, "CorBorda"))
        figura->setBorderColor(cor(rs, "CorBorda"));
    if (nome == u"ImagemQuestao") {
        CarregaImagemQuestao(indice);
        sliderEnunciado(app_.bd.rsImagensQuestoes.get(), QStringLiteral("AudioImagem"), false);
    } else if (nome == u"ImagemBloco") {
        CarregaImagemBloco(indice);
    } else {
        CarregaImagemExercicio(nome, indice);
    }
    if (!bordaAntes && !nulo(rs, "CorBorda"))
        figura->setBorderColor(cor(rs, "CorBorda"));
}

namespace {

// An item's text with its row's ground, letter and colours.
void poeTextoELetra(QWidget* w, db::Recordset& rs, const QString& texto)
{
    poe(w, "BackColor", corFundo(rs));
    QObject* fonte = le(w, "Font").value<QObject*>();
    fonte->setProperty("Bold", rs.boolValue("Negrito"));
    fonte->setProperty("Italic", rs.boolValue("Italico"));
    fonte->setProperty("Strikethrough", rs.boolValue("Riscado"));
    fonte->setProperty("Underline", rs.boolValue("Sublinhado"));
    fonte->setProperty("Size", rs.doubleValue("TamanhoLetra"));
    fonte->setProperty("Name", rs.text("TipoLetra"));
    poe(w, "ForeColor", cor(rs, "CorLetra"));
    // The text goes last, once the font and colours it is shown in are set.
    poe(w, "Texto", texto);
}

} // namespace

// Dresses each kind of item after the text and letter they share. The branches differ in which key
// the control carries, where its number comes from, and what runs around the numbering.
void frmExercicios::ajustaItem(const QString& nome, QWidget* w, const OpcaoDaLinha& opcao)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    const int indice = estadoCorrecao.intIndiceObjeto;
    poeTextoELetra(w, rs, strConteudoObjeto);
    poe(w, "AuthorMode", false);

    db::Recordset& resposta = *bd.rsRespostasPreenchemObjetos;
    // What the screen builder does after the item's number, the page rebuild does before the
    // number is placed.
    const auto numeraExercicio = [&](const char* rotulo, const std::function<void()>& depois) {
        // The extra step runs exactly once: inside numera, before the placing, on a page rebuild,
        // or after numera returns on a full build. Passing it in both cases would load the picture
        // twice.
        numera(QLatin1String(rotulo), nome, bd.rsExercicios.get(), QStringLiteral("CodExercicio"), false,
               reconstrucaoPagina_ ? depois : std::function<void()>());
        if (!reconstrucaoPagina_)
            depois();
    };
    const auto imagem = [&] { CarregaImagemExercicio(nome, indice); };
    if (nome == u"DragDropOrigem") {
        poe(w, "ModoCorrecao", opcao.modo);
        // Only the page rebuild gives the dragged word the current exercise's key.
        const auto chaveExercicio = [&] { poeChave(w, *bd.rsExercicios, 6); };
        // A null source, when the option's row was not found, makes numera place a blank number
        // instead of failing. The key step is passed in both cases, but numera runs it only on a
        // page rebuild.
        if (opcao.modo != u"BM") {
            numera(QStringLiteral("NumeroDD"), nome, opcao.encontrada ? bd.rsOpcoes.get() : nullptr,
                   QStringLiteral("CodOpcao"), true, chaveExercicio);
        } else {
            poe(w, "Corrigido", true);
            numera(QStringLiteral("NumeroDD"), nome, opcao.encontrada ? bd.rsPalavrasAssociadas.get() : nullptr,
                   QStringLiteral("CodOpcao"), true, chaveExercicio);
            // The word is read back from the control, which already has its text. The call is made
            // for an unused word too, passing false, so the strike always matches the student's
            // answers.
            const bool usado = clsCorrecao->JaFoiUsado(le(w, "Texto").toString(), opcao.modo);
            callMember(w, QStringLiteral("RiscaObjeto"), {usado});
        }
    } else if (nome == u"OrdenacaoOrigem") {
        numeraExercicio("NumeroOrdOrigem", [&] {
            imagem();
            poeChave(w, *bd.rsExercicios, 6);
            poe(w, "Tag", bd.rsExercicios->text("CodExercicio"));
        });
    } else if (nome == u"OrdenacaoSimples") {
        poeChave(w, resposta, 7);
        poe(w, "PontuacaoMaxima", float(bd.rsRespostas->doubleValue("MaxPontosResposta")));
        poe(w, "ModoOperacao", 2);
        poe(w, "ModoCorrecao", estadoCorrecao.strModoCorrecaoAtual);
        numeraExercicio("NumeroOrdSimples", imagem);
    } else if (nome == u"TrueFalse") {
        poeChave(w, resposta, 7);
        poe(w, "ModoCorrecao", estadoCorrecao.strModoCorrecaoAtual);
        poe(w, "Options", strOpcoesPossiveis);
        // The expected answer is true only when the option's content, without surrounding blanks,
        // is exactly a capital T.
        poe(w, "RightAnsw", trimBlanks(bd.rsOpcoes->text("ConteudoOpcao")) == u"T");
        numeraExercicio("NumeroTrueFalse", imagem);
    } else if (nome == u"OrdenacaoDestino") {
        poeChave(w, resposta, 7);
        poe(w, "ModoCorrecao", QStringLiteral("AC"));
        poe(w, "Width", rs.intValue("Largura"));
        if (!nulo(rs, "AlinhamentoLacuna"))
            callMember(w, QStringLiteral("AlinhaLacuna"), {qint16(rs.intValue("AlinhamentoLacuna"))});
        CarregaImagemExercicio(nome, indice);
        // An item without an option row is accepted: it simply gets no correct option to compare
        // with.
        if (temLinha(bd.rsOpcoes.get()))
            poe(w, "TagOpcaoCorreta", bd.rsOpcoes->text("ConteudoOpcao"));
    } else if (nome == u"Tracejado") {
        poe(w, "TabIndex", rs.intValue("OrdemTabulacao"));
        poe(w, "ModoCorrecao", estadoCorrecao.strModoCorrecaoAtual);
        poe(w, "PontuacaoMaxima", sngPontuacaoTracejado);
        // The further texts go to Texto02 up to Texto10, the number padded to two digits. Slot 1
        // is not written here, because the first text is already in Texto.
        for (int i = 2; i <= 10; ++i)
            setMember(w, QStringLiteral("Texto%1").arg(i, 2, 10, QLatin1Char('0')), strTextoOpcao[i]);
        poeChave(w, resposta, 7);
        // A line of a free question or exercise is kept as typed, never corrected.
        auto exercicio = bd.rsExercicios->Clone();
        // The search moves the clone and leaves rsExercicios on its row for the rows that follow.
        // It is skipped when the question itself is free.
        poe(w, "Livre", bd.rsQuestoes->boolValue("IndicaLivre") ||
                            (busca(*exercicio, "PrimaryKey", chave(resposta, 6)) && exercicio->boolValue("IndicaLivre")));
        if (!nulo(rs, "Alinhamento"))
            poe(w, "Alignment", rs.intValue("Alinhamento"));
    }
}

// Dresses one option of a multiple choice from the link and option rows that buscaOpcao left
// current; it must therefore run in the same row, before another search moves them.
void frmExercicios::ajustaEscolha(QWidget* w, const OpcaoDaLinha& opcao)
{
    ModBD& bd = app_.bd;
    db::Recordset& rs = *bd.rsObjetos;
    db::Recordset& link = *bd.rsOpcoesPreenchemObjetos;
    const int indice = estadoCorrecao.intIndiceObjeto;
    poe(w, "Livre", bd.rsQuestoes->boolValue("IndicaLivre") || bd.rsExercicios->boolValue("IndicaLivre"));
    poeChave(w, link, 8);
    poe(w, "ModoCorrecao", opcao.modo);
    poeTextoELetra(w, rs, strConteudoObjeto);
    // Here RightAnsw receives the option's code, not the true or false that a TrueFalse item gets.
    poe(w, "RightAnsw", link.intValue("CodOpcao"));
    // Options of one exercise share its code as their group; two options linked to exercise 3 both
    // get group 3.
    poe(w, "Group", link.intValue("CodExercicio"));
    poe(w, "ExercicioGroup", link.intValue("CodExercicio"));
    poe(w, "RespostaGroup", link.intValue("CodResposta"));
    poe(w, "AuthorMode", false);
    poe(w, "ClickMode", nulo(rs, "ClickMode") ? 0 : rs.intValue("ClickMode"));
    CarregaImagemExercicio(QStringLiteral("MultiplaEscolha"), indice);
    numera(QStringLiteral("NumeroME"), QStringLiteral("MultiplaEscolha"), opcao.encontrada ? bd.rsOpcoes.get() : nullptr,
           QStringLiteral("CodOpcao"), true);
    if (opcao.encontrada) {
        const QString audio = bd.rsOpcoes->text("AudioOpcao");
        const QString tipo = bd.rsSecoes->text("TipoSecao");
        // The option's audio goes into the Tag at once in PT and PL sections. Elsewhere
        // GravaRespostaSemCorrecao must agree, and it is asked only when there is an audio;
        // otherwise the Tag stays as it was.
        if (!trimBlanks(audio).isEmpty() &&
            (tipo == u"PT" || tipo == u"PL" || GravaRespostaSemCorrecao(QStringLiteral("MultiplaEscolha"), indice, false, false)))
            poe(w, "Tag", audio);
    }
}

// Loads the number label with the same index as its item, builds the number from the source's
// current row, and formats and places it beside the item. A source without a row gives a blank
// number if that is permitted, and an error if not.
void frmExercicios::numera(const QString& rotulo, const QString& nomeItem, db::Recordset* fonte,
                           const QString& campoNumero, bool faltaPermitida,
                           const std::function<void()>& entreFormaELugar)
{
    const int indice = estadoCorrecao.intIndiceObjeto;
    auto* label = static_cast<FxRText*>(objetos.carregaElemento(rotulo, indice));
    ligaRotulo(rotulo, label);
    QString texto;
    if (fonte && temLinha(fonte)) {
        // Without the SinalMascara column the sign is empty, which the numbering reads as ".".
        const QString sinal = fonte->fieldNames().contains(QStringLiteral("SinalMascara"), Qt::CaseInsensitive)
                                  ? fonte->text("SinalMascara")
                                  : QString();
        texto = FormataMascara(fonte->text(campoNumero), fonte->text("Mascara"), sinal);
    } else if (faltaPermitida) {
        texto = QStringLiteral(" "); // an option without its row: a blank number, still placed
    } else {
        // The error leaves the whole build, not just this row. The guard in constroiLinhas still
        // stacks what was built and clears the building flags.
        pel::raise(3021, QStringLiteral("No current record"));
    }
    // The text passes through the one shared Numero, which is sized to it before the formatting
    // and placing steps run. The label loaded above is therefore not written to directly here.
    Numero->setText(texto);
    Numero->adjustSize();
    FormataNumero(nomeItem);
    if (reconstrucaoPagina_ && entreFormaELugar)
        entreFormaELugar();
    PosicionaNumeracao();
    // Only the number of a multiple choice is left enabled; the labels of other items are
    // disabled.
    label->setEnabled(rotulo == u"NumeroME");
}

// Decides whether the screen has a slider for its statement. Statement, illustrative text and
// question picture each ask in turn, and the first whose row is marked wins, since blnSliderEQ
// then turns the later calls away.
void frmExercicios::sliderEnunciado(db::Recordset* fonte, const QString& campoAudio, bool ilustrativo)
{
    if (audio_->blnSliderEQ)
        return;
    frmSliderEQ->setTag(QString());
    if (ilustrativo) {
        audio_->lngMaxSlider = 0;
        audio_->blnAudiosTextoTocando = false;
    }
    const bool marcado = fonte && temLinha(fonte) && fonte->boolValue("IndicaSlider");
    if (!marcado) {
        // Only the illustrative text hides the slider when its row is unmarked; the other callers
        // just disable it and clear its file.
        if (ilustrativo) {
            frmSliderEQ->hide();
            SliderEQ->hide();
        }
        frmSliderEQ->setTag(QString());
        SliderEQ->setEnabledFlag(false);
        audio_->blnSliderEQ = false;
        return;
    }
    audio_->blnSliderEQ = true;
    MontaSliderEQ();
    const QString audio = trimBlanks(fonte->text(campoAudio));
    if (!audio.isEmpty())
        frmSliderEQ->setTag(app_.geral.PathSomEx + audio);
    // A marked row without an audio still builds the slider, but it stays disabled because the Tag
    // holds no file to play.
    SliderEQ->setEnabledFlag(!frmSliderEQ->Tag().isEmpty());
}

// The shadow is a separate shape of the control's size, moved 120 units right and down: a control
// at 1000, 500 casts it at 1120, 620. It reads the row's values, so a row without a control can
// have one too.
void frmExercicios::colocaSombra(const QString& nome)
{
    db::Recordset& rs = *app_.bd.rsObjetos;
    if (!rs.boolValue("Sombra"))
        return;
    FxShape* sombra = carregaSombra(nome, QString::number(rs.intValue("IndiceObjeto")));
    if (!sombra)
        return; // every slot taken
    sombra->Move(rs.intValue("PosicaoEsquerda") + 120, rs.intValue("PosicaoSuperior") + 120, rs.intValue("Largura"),
                 rs.intValue("Altura"));
    if (reconstrucaoPagina_)
        sombra->raise();
}

} // namespace pel
