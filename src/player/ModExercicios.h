#pragma once
// The exercise player's module-level state: the last query
// opened on the screen objects, and the flags that the screen building, the
// resets and the other player routines share.
#include "core/AberturaSecao.h"
#include "player/ObjetosTela.h" // kMaxSombras bounds the wrong words' table too

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>

namespace pel {

class ControlArrayBase;

// A query on the screen objects: its text, with a mark for each value, and the values. The
// values are bound, never written into the text.
struct ConsultaObjetos {
    QString sql;
    QVariantList params;
};

struct ModExercicios {
    // The last query opened on Objetos into rsObjetos.
    QString strSQLObjetos;
    QVariantList strSQLObjetosParametros;

    bool blnMontandoTela = false;       // a builder runs: the toolbar ignores picture clicks and next-screen
    bool blnTelaRecemCarregada = false; // set by the load and the rebuild
    bool blnCorrigiuLacuna = false;
    bool blnErroTotal = false;
    bool blnTocaEnunciado = false;
    bool blnPrimeiraPassagem = false;
    bool blnPalavrasFIAberta = false; // the toolbar opened the word list window over the player
    bool blnRefreshPendente = false;  // a frame went behind an object: the view refresh repaints

    // The answer item that had the focus last: its collection and element.
    ControlArrayBase* objUltimoFoco = nullptr;
    int intIndiceUltimoFoco = 0;

    // Per-screen tables.
    QList<std::array<int, 2>> vetPosicaoDD{{0, 0}};  // Left and Top of each dragged word, from 1
    std::array<std::array<int, 3>, kMaxSombras + 1> vetLabelsDD{};
    QList<bool> vetOrigemCorrigida{false};

    QString strPosicaoScroll;
};

} // namespace pel
