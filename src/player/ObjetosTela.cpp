// The screen's collections, their registry by name and the builder's counters.
#include "player/ObjetosTela.h"

namespace pel {

namespace {

// The answer items whose count the builder keeps, by collection name.
const char* const kItensContados[] = {"ConteudoResposta", "TrueFalse",       "OrdenacaoOrigem", "OrdenacaoDestino",
                                      "OrdenacaoSimples", "DragDropOrigem", "Tracejado"};

// Walks indexes 1 to UBound and counts the slots that hold an element, so element 0 stays out of
// the result and so do gaps left by unloaded elements. With 1 and 3 loaded and an upper bound of 3
// the answer is 2.
int carregados(const ControlArrayBase& colecao)
{
    int n = 0;
    for (int i = 1; i <= colecao.UBound(); ++i)
        n += colecao.element(i) != nullptr;
    return n;
}

} // namespace

// The name given to a collection is the key the registry files it under, so it must match the
// member's spelling, which the string lookups elsewhere rely on. qtdMultiplaEscolha is kept as a
// reference: the caller's integer must outlive this object, and changes made here show there at
// once.
ObjetosTela::ObjetosTela(QWidget* janela, int& qtdMultiplaEscolha)
    : intQtdMultiplaEscolha_(qtdMultiplaEscolha),
      EnunciadoQuestao{QStringLiteral("EnunciadoQuestao"), janela},
      TxtIlustrQuestao{QStringLiteral("TxtIlustrQuestao"), janela},
      ImagemQuestao{QStringLiteral("ImagemQuestao"), janela},
      EnunciadoBloco{QStringLiteral("EnunciadoBloco"), janela},
      TxtIlustrBloco{QStringLiteral("TxtIlustrBloco"), janela},
      ImagemBloco{QStringLiteral("ImagemBloco"), janela},
      TextoExercicio{QStringLiteral("TextoExercicio"), janela},
      TxtIlustrExercicio{QStringLiteral("TxtIlustrExercicio"), janela},
      ImagemExercicio{QStringLiteral("ImagemExercicio"), janela},
      ConteudoResposta{QStringLiteral("ConteudoResposta"), janela},
      TrueFalse{QStringLiteral("TrueFalse"), janela},
      OrdenacaoOrigem{QStringLiteral("OrdenacaoOrigem"), janela},
      OrdenacaoDestino{QStringLiteral("OrdenacaoDestino"), janela},
      MultiplaEscolha{QStringLiteral("MultiplaEscolha"), janela},
      OrdenacaoSimples{QStringLiteral("OrdenacaoSimples"), janela},
      DragDropOrigem{QStringLiteral("DragDropOrigem"), janela},
      Check{QStringLiteral("Check"), janela},
      Tracejado{QStringLiteral("Tracejado"), janela},
      Check1{QStringLiteral("Check1"), janela},
      Linha{QStringLiteral("Linha"), janela},
      ScrollBox1{QStringLiteral("ScrollBox1"), janela},
      Sombra{QStringLiteral("Sombra"), janela},
      NumeroQuestao{QStringLiteral("NumeroQuestao"), janela},
      NumeroBloco{QStringLiteral("NumeroBloco"), janela},
      NumeroExercicio{QStringLiteral("NumeroExercicio"), janela},
      NumeroDD{QStringLiteral("NumeroDD"), janela},
      NumeroME{QStringLiteral("NumeroME"), janela},
      NumeroOrdOrigem{QStringLiteral("NumeroOrdOrigem"), janela},
      NumeroOrdSimples{QStringLiteral("NumeroOrdSimples"), janela},
      NumeroTrueFalse{QStringLiteral("NumeroTrueFalse"), janela},
      LabelDD{QStringLiteral("LabelDD"), janela},
      fxLblLacuna{QStringLiteral("fxLblLacuna"), janela},
      fxlblSom{QStringLiteral("fxlblSom"), janela},
      ObjetoVirtual{QStringLiteral("ObjetoVirtual"), janela}
{
    // Runs in the body because registra reads name() and takes the address of collections that the
    // initializer list has to build first.
    registrarColecoes();
}

// The registry holds addresses and lambdas that capture references, so the collections must stay
// where they were built; the deleted copy operations keep that true. A collection added to the
// class needs its line here, or colecao answers nullptr for it and carregaElemento throws. It also
// belongs in the list that invariantesQuebradas checks.
void ObjetosTela::registrarColecoes()
{
    registra(EnunciadoQuestao);
    registra(TxtIlustrQuestao);
    registra(ImagemQuestao);
    registra(EnunciadoBloco);
    registra(TxtIlustrBloco);
    registra(ImagemBloco);
    registra(TextoExercicio);
    registra(TxtIlustrExercicio);
    registra(ImagemExercicio);
    registra(ConteudoResposta);
    registra(TrueFalse);
    registra(OrdenacaoOrigem);
    registra(OrdenacaoDestino);
    registra(MultiplaEscolha);
    registra(OrdenacaoSimples);
    registra(DragDropOrigem);
    registra(Check);
    registra(Tracejado);
    registra(Check1);
    registra(Linha);
    registra(ScrollBox1);
    registra(Sombra);
    registra(NumeroQuestao);
    registra(NumeroBloco);
    registra(NumeroExercicio);
    registra(NumeroDD);
    registra(NumeroME);
    registra(NumeroOrdOrigem);
    registra(NumeroOrdSimples);
    registra(NumeroTrueFalse);
    registra(LabelDD);
    registra(fxLblLacuna);
    registra(fxlblSom);
    registra(ObjetoVirtual);
}

// A narrower door than colecao: a name must be on the list of object kinds before the registry is
// asked. "Sombra" is registered, yet it gives nullptr here, while colecao finds it.
ControlArrayBase* ObjetosTela::colecaoDeObjeto(const QString& nome) const
{
    // The match is case-sensitive, so "scrollbox1" is refused although "ScrollBox1" is listed.
    static const QStringList nomes = {
        "EnunciadoQuestao", "TxtIlustrQuestao", "ImagemQuestao",   "EnunciadoBloco",  "TxtIlustrBloco",
        "ImagemBloco",      "TextoExercicio",   "TxtIlustrExercicio", "ImagemExercicio", "ConteudoResposta",
        "TrueFalse",        "OrdenacaoOrigem",  "OrdenacaoDestino", "MultiplaEscolha", "OrdenacaoSimples",
        "DragDropOrigem",   "Check",            "Tracejado",        "Check1",          "Linha",
        "ScrollBox1"};
    return nomes.contains(nome) ? colecao(nome) : nullptr;
}

// A plain lookup that leaves the map as it is: an unknown name gives nullptr, which callers have
// to test before use.
ControlArrayBase* ObjetosTela::colecao(const QString& nome) const
{
    const auto it = colecoes_.find(nome);
    return it == colecoes_.end() ? nullptr : it->second;
}

QWidget* ObjetosTela::carregaElemento(const QString& nome, int indice)
{
    // at() throws std::out_of_range for a name that was not registered, instead of adding an empty
    // function under it. Callers with a name from data should check it with colecao or
    // colecaoDeObjeto first.
    return carregadores_.at(nome)(indice);
}

void ObjetosTela::descarrega(const QString& nome, int indice)
{
    // Throws for an unregistered name just as the loader does. The builder's counter is not
    // touched here, so whoever unloads a counted item has to bring its count down as well.
    descarregadores_.at(nome)(indice);
}

const int* ObjetosTela::contador(const QString& nome) const
{
    // Casting const away is sound because the other overload merely finds an address and writes
    // nothing; the result goes back as a pointer to const.
    return const_cast<ObjetosTela*>(this)->contador(nome);
}

// Finds the counter through a table of member pointers, which is then applied to this object's own
// contadores_. The returned pointer leads to the live counter, so the caller can count through it.
int* ObjetosTela::contador(const QString& nome)
{
    ContadoresTela& c = contadores_;
    // Built once and shared by the instances, as it holds member offsets and no values. Keys are
    // collection names, not field names: "ScrollBox1" leads to intQtdScrollBox. "Mensagem" has a
    // counter here although registrarColecoes registers no collection of that name.
    static const std::map<QString, int ContadoresTela::*> campos = {
        {"EnunciadoQuestao", &ContadoresTela::intQtdEnunciadoQuestao},
        {"TxtIlustrQuestao", &ContadoresTela::intQtdTxtIlustrQuestao},
        {"ImagemQuestao", &ContadoresTela::intQtdImagemQuestao},
        {"EnunciadoBloco", &ContadoresTela::intQtdEnunciadoBloco},
        {"TxtIlustrBloco", &ContadoresTela::intQtdTxtIlustrBloco},
        {"ImagemBloco", &ContadoresTela::intQtdImagemBloco},
        {"TextoExercicio", &ContadoresTela::intQtdTextoExercicio},
        {"TxtIlustrExercicio", &ContadoresTela::intQtdTxtIlustrExercicio},
        {"ImagemExercicio", &ContadoresTela::intQtdImagemExercicio},
        {"ConteudoResposta", &ContadoresTela::intQtdConteudoResposta},
        {"TrueFalse", &ContadoresTela::intQtdTrueFalse},
        {"OrdenacaoOrigem", &ContadoresTela::intQtdOrdenacaoOrigem},
        {"OrdenacaoDestino", &ContadoresTela::intQtdOrdenacaoDestino},
        {"OrdenacaoSimples", &ContadoresTela::intQtdOrdenacaoSimples},
        {"DragDropOrigem", &ContadoresTela::intQtdDragDropOrigem},
        {"Tracejado", &ContadoresTela::intQtdTracejado},
        {"Linha", &ContadoresTela::intQtdLinha},
        {"ScrollBox1", &ContadoresTela::intQtdScrollBox},
        {"Mensagem", &ContadoresTela::intQtdMensagem},
        {"Sombra", &ContadoresTela::intQtdSombra},
    };
    // This count lies outside ContadoresTela, so a member pointer in the table cannot reach it.
    if (nome == u"MultiplaEscolha")
        return &intQtdMultiplaEscolha_;
    const auto it = campos.find(nome);
    // Names such as "Check" or "NumeroME" are absent from the table and give nullptr.
    return it == campos.end() ? nullptr : &(c.*(it->second));
}

// Clears by replacing the whole structure and then puts back what must survive, so a counter added
// later is reset by default. Called with false on 1 statement, 2 shadows and 5 gaps, it leaves 1,
// 2 and 0.
void ObjetosTela::zeraContadores(bool nivelQuestao)
{
    ContadoresTela& c = contadores_;
    // The copy must be taken before the structure is cleared, as the kept values are read from it.
    const ContadoresTela guardados = c;
    c = ContadoresTela{};
    // Reset by hand because it is a reference to another object's integer, which the assignment
    // above does not reach. It goes to 0 at both levels.
    intQtdMultiplaEscolha_ = 0;
    if (!nivelQuestao) {
        c.intQtdEnunciadoQuestao = guardados.intQtdEnunciadoQuestao;
        c.intQtdTxtIlustrQuestao = guardados.intQtdTxtIlustrQuestao;
        c.intQtdImagemQuestao = guardados.intQtdImagemQuestao;
        c.intQtdSombra = guardados.intQtdSombra;
    }
}

int ObjetosTela::arrayCount(const QString& arrayName) const
{
    // An unknown name counts as an empty collection, so a loop bounded by this count or by
    // arrayUBound does not run.
    const ControlArrayBase* c = colecao(arrayName);
    return c ? c->count() : 0;
}
int ObjetosTela::arrayUBound(const QString& arrayName) const
{
    const ControlArrayBase* c = colecao(arrayName);
    return c ? c->UBound() : 0;
}
QWidget* ObjetosTela::arrayElement(const QString& arrayName, int index) const
{
    const ControlArrayBase* c = colecao(arrayName);
    return c ? c->element(index) : nullptr;
}
QString ObjetosTela::numberLabelCaption(int index) const
{
    const FxRText* r = NumeroME.at(index);
    return r ? r->Caption() : QString();
}
bool ObjetosTela::numberLabelVisible(int index) const
{
    // A label that is not loaded and one that is hidden both answer false; a caller that must tell
    // them apart has to ask arrayElement.
    const FxRText* r = NumeroME.at(index);
    return r && r->Visible();
}
void ObjetosTela::setNumberLabelColor(int index, OleColor color)
{
    if (FxRText* r = NumeroME.at(index))
        r->setForeColor(color);
}

// Builds one message for each broken promise and changes nothing, so an empty list means that the
// counts and the registry agree with the collections.
QStringList ObjetosTela::invariantesQuebradas() const
{
    QStringList q;
    // The builder's counts are the items the screen holds.
    for (const char* nome : kItensContados) {
        const ControlArrayBase* lista = colecao(QString::fromLatin1(nome));
        const int* conta = contador(QString::fromLatin1(nome));
        // A name lacking a collection or a counter is passed over. With the TrueFalse counter at 3
        // and elements 1 and 2 loaded, the message says that the screen counts 3 but holds 2.
        if (lista && conta && *conta != carregados(*lista))
            q << QStringLiteral("the screen counts %1 %2 but holds %3")
                     .arg(*conta)
                     .arg(QLatin1String(nome))
                     .arg(carregados(*lista));
    }
    // The builder and the take-down reach every collection, and every counter, by its name.
    const ControlArrayBase* proprias[] = {
        &EnunciadoQuestao, &TxtIlustrQuestao, &ImagemQuestao,  &EnunciadoBloco,   &TxtIlustrBloco,  &ImagemBloco,
        &TextoExercicio,   &TxtIlustrExercicio, &ImagemExercicio, &ConteudoResposta, &TrueFalse,       &OrdenacaoOrigem,
        &OrdenacaoDestino, &MultiplaEscolha,  &OrdenacaoSimples, &DragDropOrigem,  &Check,           &Tracejado,
        &Check1,           &Linha,            &ScrollBox1,       &Sombra,          &NumeroQuestao,   &NumeroBloco,
        &NumeroExercicio,  &NumeroDD,         &NumeroME,         &NumeroOrdOrigem, &NumeroOrdSimples, &NumeroTrueFalse,
        &LabelDD,          &fxLblLacuna,      &fxlblSom,         &ObjetoVirtual};
    // Compares addresses, not just presence: registra overwrites the entry of a name already in
    // use, so a second collection with the same name would hide the first and be caught here. The
    // loader and the unloader sit in maps of their own and are checked separately.
    for (const ControlArrayBase* propria : proprias)
        if (colecao(propria->name()) != propria || !carregadores_.count(propria->name())
            || !descarregadores_.count(propria->name()))
            q << QStringLiteral("the registry does not reach the collection %1").arg(propria->name());
    return q;
}

} // namespace pel
