#pragma once
// A message of a catalogue that the player reads again on every correction (the writing mode's
// caption, the score line's words): searched for once on a screen, and then read straight from the
// row the search found. The catalogue is still left standing on that row, as the search leaves it:
// the message box reads the system catalogue's position afterwards.
#include "base/Error.h"
#include "player/LeituraJogador.h"

#include <QList>

namespace pel {

class MensagemGuardada {
public:
    // As mensagem(catalogo, numero, texto), on the screen numbered tela.
    bool mensagem(db::Recordset* catalogo, int numero, int tela, QString& texto)
    {
        if (!catalogo)
            return false;
        if (tela != tela_) {
            achadas_.clear();
            tela_ = tela;
        }
        for (qsizetype i = 0; i < achadas_.size(); ++i) {
            const Achada& a = achadas_[i];
            if (a.catalogo != catalogo || a.numero != numero)
                continue;
            if (primeiraDoNumero(*catalogo, a.posicao, numero)) {
                texto = catalogo->text(QStringLiteral("DescricaoMsg"));
                return true;
            }
            achadas_.remove(i);
            break;
        }
        if (!pel::mensagem(catalogo, numero, texto))
            return false;
        achadas_.append({catalogo, numero, catalogo->AbsolutePosition()});
        return true;
    }

private:
    // Whether the row at that position is the one the search would find: the catalogues are in
    // the order of their numbers, so it holds the number and the row before it another. The
    // catalogue is left on that row.
    static bool primeiraDoNumero(db::Recordset& catalogo, int posicao, int numero)
    {
        const QString codigo = QStringLiteral("CodigoMsg");
        try {
            if (posicao > 0) {
                catalogo.setAbsolutePosition(posicao - 1);
                if (catalogo.intValue(codigo) == numero)
                    return false;
            }
            catalogo.setAbsolutePosition(posicao);
            return catalogo.intValue(codigo) == numero;
        } catch (const Error&) {
            // Another catalogue in the place of the one read: it is searched.
            return false;
        }
    }

    struct Achada {
        const db::Recordset* catalogo;
        int numero;
        int posicao;
    };
    int tela_ = -1;
    QList<Achada> achadas_;
};

} // namespace pel
