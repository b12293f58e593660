#pragma once
// The character-by-character correction of the gap text as plain logic: the
// alignment of a typed text to its key with its errors, their classes and
// codes, the error sum that picks the closest version, the quote-mark
// normalisation, and the table that turns a try and an error count into an
// outcome with its percentage and the points kept for a later try.
#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace pel::db {
class Database;
} // namespace pel::db

namespace pel::gapcheck {

// Aligned positions of one comparison: 1 to this many.
inline constexpr int MaxAligned = 100;

// Error classes of an aligned position.
inline const QString ClasseErro = QStringLiteral("erro");
inline const QString ClasseOmissao = QStringLiteral("omissao");
inline const QString ClasseAcentuacao = QStringLiteral("acentuacao");

// The punctuation that gives error code 6.
inline const QString Pontuacao = QStringLiteral("!\u00A1,.;:?\u00BF");

// The error code of one aligned position: the typed character against the expected one
// (each one character or empty). With the omission flag 2, or 6 for punctuation; otherwise 1
// for two blanks, 4 for the same letter in the other case, 5 for a missing accent, 6 for
// punctuation, 2 for nothing typed, else 1.
qint16 ComparaCaractere(const QString& typed, const QString& expected, bool omission);

// Every "``" and then every "''" as one double quote, when the text holds both; else unchanged.
QString NormalizaAspas(const QString& text);

// What the error count leaves: the typed characters aligned to the key ("#" where wrong), the
// class and the code of every position (index 1 to 100; index 0 unused).
struct Alignment {
    int errors = 0;
    std::array<QString, MaxAligned + 1> vetCaracteres;
    std::array<QString, MaxAligned + 1> vetClassesErro;
    std::array<qint16, MaxAligned + 1> vetCodigosErro{};
};

// Counts the errors of typed text T against key K, aligning them: a forward walk that
// recognises doubled, left-out and extra characters, and, when it ends on two errors in a
// row, a backward walk from the ends. 9 when more than 100 positions are needed.
Alignment ContaErros(const QString& T, const QString& K);

// The error sum used to choose a version: 999 when T is longer than K, else the errors of a
// lighter walk.
int ComparaResposta(const QString& T, const QString& K);

// An outcome of the correction.
enum class Handler { None, AcertoTotal, AcertoParcial, ErroTotal };

struct Decision {
    Handler handler = Handler::None;
    std::optional<float> percentItem;       // the player's sngPercentItem, when it changes
    bool overwrite = false;
    std::optional<float> pontosReserva;     // the points kept for the next try, when they change
    std::optional<float> pontuacaoMaxima;   // the item's maximum, when it changes
    bool todaCorrigida = false;             // the player's blnLacunaTodaCorrigida
    std::optional<qint16> qtdChances;       // the try, when set before the handler runs
};

// The outcome of a try (1, 2 or 3; any other try decides nothing) with e errors against a key
// of L characters. wp: the section kind is "WP"; cameFrom: the player's CameFrom.
Decision Decide(int tryNumber, int e, int L, bool wp, const QString& cameFrom, float pontuacaoMaxima,
                float pontosReserva);

// The error kinds of typed answers and their colours, from the message database: the TipoErro
// rows of one language and the Cores rows, read whole when made, so that colouring an answer
// letter by letter reads no table.
class ErrorKinds {
public:
    ErrorKinds() = default;
    ErrorKinds(db::Database& dbMensagens, const QString& idioma);

    // Whether TipoErro holds the code in the language.
    bool exists(int code) const;
    // Descricao of the code's row; empty without one.
    QString descricao(int code) const;
    // The colour of the code (0x00BBGGRR): none without a row or for CodigoCor 7; black when
    // Cores lacks the CodigoCor.
    std::optional<quint32> cor(int code) const;
    // The colour of the code's Cores row: none without a TipoErro row or without that Cores row.
    std::optional<quint32> corDaTabela(int code) const;

private:
    struct Kind {
        int codigoCor = 0;
        QString descricao;
    };
    QHash<int, Kind> kinds_;
    QHash<int, quint32> colours_;
};

// The kinds of the screen shown: read when the screen, the language or the message database
// changes, so that the corrections of one screen read the two tables once. Without a message
// database, none.
const ErrorKinds& errorKindsOfScreen(const std::shared_ptr<db::Database>& dbMensagens, const QString& idioma,
                                     int tela);

} // namespace pel::gapcheck
