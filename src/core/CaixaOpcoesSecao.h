#pragma once
// The section-options box: asked when the student opens a section already worked on, or
// reaches the end of one. Over the question it offers viewing the corrected answers,
// erasing them and doing the section again, and (a section with wrong answers that is not
// a test) redoing only the wrong exercises. MostraMensagem builds it in place of an
// ordinary box when blnCaixaOpcoesSecao is set.
//
// Inputs, set by the asking window before the request: blnVarianteTeste or
// blnVarianteContinuar, blnTemErros, the lesson's rsSecoes and the student's
// rsSecoesAluno sought on the section, the menu's NomeSecaoAtual, TipoSecaoAtual and
// rsMenuPT sought on the book. The choice comes back in blnOpcaoVerCorrigidas and
// blnRefazErroMsg, OK or cancel in intRespostaMsg.

namespace pel {

class App;
class frmMensagem;

// The system messages of the first and second option for the current inputs.
struct MensagensOpcoesSecao {
    int opcao1 = 0;
    int opcao2 = 0;
};
MensagensOpcoesSecao EscolheMensagensOpcoes(App& app);

// Builds the box into the window once its question is in the measuring label: the
// options, the selection, the growth and the place; MostraMensagem's common end follows.
void MontaCaixaOpcoesSecao(App& app, frmMensagem& box);

} // namespace pel
