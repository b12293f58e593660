#pragma once
// The controls of the exercise screen: one indexed collection per kind of object the rows of the
// Objetos table name, the per-screen counters the builder keeps of them, and the registry that
// finds, loads and unloads a collection's elements by its name. Every element is a child of the
// window that owns the part.
#include "canvas/Linha.h"
#include "canvas/ObjCheck.h"
#include "canvas/ScrollBox.h"
#include "items/ColecoesItens.h"
#include "items/ConteudoResposta.h"
#include "items/ControlArray.h"
#include "items/DragDropOrigem.h"
#include "items/MovLabel.h"
#include "items/MultiplaEscolha.h"
#include "items/ObjetoTexto.h"
#include "items/OrdenacaoDestino.h"
#include "items/OrdenacaoOrigem.h"
#include "items/OrdenacaoSimples.h"
#include "items/Tracejado.h"
#include "items/TrueFalse.h"
#include "widgets/FxControls.h"

#include <QStringList>

#include <array>
#include <functional>
#include <map>

namespace pel {

// The shadow table: slot i (1 to 99) names the object under Sombra(i); slot 0 is not used.
struct EntradaSombra {
    QString NomeObjeto;
    QString IndiceObjeto; // empty when the slot is free
};
inline constexpr int kMaxSombras = 99;

// One counter per collection, named after it; the builder counts up one for each row it loads.
// intQtdMultiplaEscolha lives in the correction's shared state (EstadoCorrecao), which reads it.
struct ContadoresTela {
    int intQtdEnunciadoQuestao = 0;
    int intQtdTxtIlustrQuestao = 0;
    int intQtdImagemQuestao = 0;
    int intQtdTextoExercicio = 0;
    int intQtdTxtIlustrExercicio = 0;
    int intQtdImagemExercicio = 0;
    int intQtdConteudoResposta = 0;
    int intQtdTrueFalse = 0;
    int intQtdOrdenacaoDestino = 0;
    int intQtdOrdenacaoOrigem = 0;
    int intQtdSombra = 0;
    int intQtdEnunciadoBloco = 0;
    int intQtdTxtIlustrBloco = 0;
    int intQtdImagemBloco = 0;
    int intQtdDragDropOrigem = 0;
    int intQtdOrdenacaoSimples = 0;
    int intQtdTracejado = 0;
    int intQtdMensagem = 0;
    int intQtdLinha = 0;
    int intQtdScrollBox = 0;
};

class ObjetosTela : public ColecoesItens {
public:
    // janela: the parent of every element; qtdMultiplaEscolha: the choices' counter, which the
    // correction's shared state keeps.
    ObjetosTela(QWidget* janela, int& qtdMultiplaEscolha);
    ObjetosTela(const ObjetosTela&) = delete;
    ObjetosTela& operator=(const ObjetosTela&) = delete;

    // Adds a collection the window keeps itself (the toolbar's) to the registry.
    template <class T>
    void registra(ControlArray<T>& colecao)
    {
        colecoes_[colecao.name()] = &colecao;
        carregadores_[colecao.name()] = [&colecao](int i) -> QWidget* { return colecao.Load(i); };
        descarregadores_[colecao.name()] = [&colecao](int i) { colecao.Unload(i); };
    }

    // The collection of a name (the 21 screen-object names, the number labels, the shadows,
    // ...), or nullptr.
    ControlArrayBase* colecao(const QString& nome) const;
    // The collection of one of the 21 kinds of object a row of Objetos names (compared exactly,
    // as the collections are named), or nullptr for any other name.
    ControlArrayBase* colecaoDeObjeto(const QString& nome) const;
    // Loads and unloads an element of the collection of that name, which must be registered.
    QWidget* carregaElemento(const QString& nome, int indice);
    void descarrega(const QString& nome, int indice);

    // The per-screen counter of a collection name, nullptr for a name without one.
    int* contador(const QString& nome);
    const int* contador(const QString& nome) const;
    ContadoresTela& contadores() { return contadores_; }
    const ContadoresTela& contadores() const { return contadores_; }
    // Every counter back to 0; without nivelQuestao those of the question's own objects (its
    // statement, illustrative texts, pictures and shadows) are kept, as those objects stay.
    void zeraContadores(bool nivelQuestao);

    // ColecoesItens
    int arrayCount(const QString& arrayName) const override;
    int arrayUBound(const QString& arrayName) const override;
    QWidget* arrayElement(const QString& arrayName, int index) const override;
    QString numberLabelCaption(int index) const override;
    bool numberLabelVisible(int index) const override;
    void setNumberLabelColor(int index, OleColor color) override;

    // The promises that do not hold now: the builder's count of each answer item is the number
    // of its elements loaded, and the registry finds, loads and unloads every collection of the
    // part by its name.
    QStringList invariantesQuebradas() const;

private:
    void registrarColecoes();

    ContadoresTela contadores_;
    int& intQtdMultiplaEscolha_;
    std::map<QString, ControlArrayBase*> colecoes_;
    std::map<QString, std::function<QWidget*(int)>> carregadores_;
    std::map<QString, std::function<void(int)>> descarregadores_;

public:
    ControlArray<pel::ObjetoTexto> EnunciadoQuestao;
    ControlArray<pel::ObjetoTexto> TxtIlustrQuestao;
    ControlArray<pel::FxImage> ImagemQuestao;
    ControlArray<pel::ObjetoTexto> EnunciadoBloco;
    ControlArray<pel::ObjetoTexto> TxtIlustrBloco;
    ControlArray<pel::FxImage> ImagemBloco;
    ControlArray<pel::ObjetoTexto> TextoExercicio;
    ControlArray<pel::ObjetoTexto> TxtIlustrExercicio;
    ControlArray<pel::FxImage> ImagemExercicio;
    ControlArray<pel::ConteudoResposta> ConteudoResposta;
    ControlArray<pel::TrueFalse> TrueFalse;
    ControlArray<pel::OrdenacaoOrigem> OrdenacaoOrigem;
    ControlArray<pel::OrdenacaoDestino> OrdenacaoDestino;
    ControlArray<pel::MultiplaEscolha> MultiplaEscolha;
    ControlArray<pel::OrdenacaoSimples> OrdenacaoSimples;
    ControlArray<pel::DragDropOrigem> DragDropOrigem;
    ControlArray<pel::ObjCheck> Check;
    ControlArray<pel::Tracejado> Tracejado;
    ControlArray<pel::ObjCheck> Check1;
    ControlArray<pel::Linha> Linha;
    ControlArray<pel::ScrollBox> ScrollBox1;

    ControlArray<pel::FxShape> Sombra;
    // What lies under each shadow (Sombra), by the shadow's index.
    std::array<EntradaSombra, kMaxSombras + 1> vetSombras{};
    ControlArray<pel::FxRText> NumeroQuestao;
    ControlArray<pel::FxRText> NumeroBloco;
    ControlArray<pel::FxRText> NumeroExercicio;
    ControlArray<pel::FxRText> NumeroDD;
    ControlArray<pel::FxRText> NumeroME;
    ControlArray<pel::FxRText> NumeroOrdOrigem;
    ControlArray<pel::FxRText> NumeroOrdSimples;
    ControlArray<pel::FxRText> NumeroTrueFalse;
    ControlArray<pel::MovLabel> LabelDD;
    ControlArray<pel::FxLabel> fxLblLacuna;
    ControlArray<pel::FxLabel> fxlblSom;
    ControlArray<pel::FxLabel> ObjetoVirtual;
};

} // namespace pel
