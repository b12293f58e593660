#pragma once
// Answer and option texts prepared for the printed workbook, whose answer spaces are fixed lines of
// MaxLen characters: an answer cut into the lines of its print objects, the bracketed words of gap
// answers, spaces and line breaks collapsed, a sentence start capitalised, and a block's correction
// mode. The line procedures keep their position in the module between the lines of one answer.
#include <QString>

namespace pel {

struct ModImpressao;

// The next line of an answer: Start is this line's number, proximoStart the next object's (below 2:
// this is the answer's last line); lines break after a blank or a punctuation mark within MaxLen + 1
// characters.
QString LinhaTexto(ModImpressao& m, const QString& texto, int Start, int proximoStart, int MaxLen);
// The same in a branching section: lines of at most 19 characters broken at blanks only.
QString LinhaTextoIP(ModImpressao& m, const QString& texto, int Start, int proximoStart);
// The bracketed words of a text: mode 0 keeps them in place (blanks elsewhere), any other mode
// joins them with one blank.
QString TextoColchetes(const QString& texto, int modo);
// Every run of blanks reduced to one blank; nothing trimmed.
QString RemoveEspacosDuplos(const QString& texto);
// Every carriage return and every line feed replaced by a blank.
QString QuebrasParaEspaco(const QString& texto);
// QuebrasParaEspaco, with the first character in upper case when the current answer of
// rsRespostasImp has InicioFrase set.
QString AplicaInicioFrase(ModImpressao& m, const QString& texto);
// The block's TipoBloco, or the question's TipoQuestao for a block of kind "NT".
QString TipoCorrecaoBloco(ModImpressao& m, int CodQuestao, int CodBloco);
// The number after a text's last blank, as text; empty when none.
QString ExtraiNumeroFinal(const QString& texto);

} // namespace pel
