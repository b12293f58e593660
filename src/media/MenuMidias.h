#pragma once
// What the audio section player and the video window ask of the lesson menu, and the menu's
// openers of the two windows. The menu window implements MenuMidias and is found in the window
// registry as "frmMenu"; its Show and Enabled are those of the window itself. Without a menu
// (or one that does not implement it) the windows skip these steps.
#include <QString>

class QWidget;

namespace pel {

class App;
class frmPalavras;
class frmSecoesAudio;
class frmVideos;

class MenuMidias {
public:
    virtual ~MenuMidias() = default;
    // Draws an item of column 1 or 3 highlighted (bold) or plainly.
    virtual void FormataItem(int pintColuna, int pintPosicao, bool pblnNegrito) = 0;
    // blnRetomandoAtividade: a window is being opened to resume the logged activity.
    virtual bool RetomandoAtividade() const = 0;
    virtual void setRetomandoAtividade(bool valor) = 0;
    // Sets tmrUnloadFrm(2) to 1 ms and enables it: the sweep of hidden video windows.
    virtual void IniciaLimpezaVideos() = 0;
};

// The menu window of the registry, nullptr when it is not loaded.
QWidget* janelaMenu(App& app);
MenuMidias* menuMidias(App& app);

// The menu's opener of an audio section: seeks rsSecoesAudios ("Index2": CodLicaoAtual,
// intCodSecaoAudio, the kind) and does nothing when the row is missing; otherwise sets
// strArquivoSomSecao, loads frmSecoesAudio, shows it modeless and hides the menu. Before it
// runs the menu has set strTipoSecaoAudio, intCodSecaoAudio, CodLicaoAtual, strSecaoAudioMenu,
// MaisDeUmaSit, strPosicao03Clicada, intCodSecaoAudioMenu and positioned rsLicoes.
// Returns the window, nullptr when nothing was opened.
frmSecoesAudio* AbreTelaSecaoAudio(App& app, const QString& pstrTipoSecaoAudio);

// The menu's opener of a word list: opens rsPalavras over the words of the word section on whose
// row rsSecoesPalavras stands, in their sequence; nothing more when it has none. Otherwise sets
// intTelaPalavras to the first word's screen and loads frmPalavras, which shows itself.
// Returns the window, nullptr when nothing was opened.
frmPalavras* AbreTelaPalavras(App& app);

// The menu's opener of a video: opens rsVideo on the lesson intLicaoSecaoAudio and the kind
// ("VT": the trailers of every lesson), finds intOcorrenciaVideo, loads frmVideos and shows it
// modal. Returns the window; nullptr (and nothing shown) when the list has no such video.
frmVideos* AbreVideo(App& app, const QString& pstrTipoVideo);
// AbreVideo, then waits (yielding) until the window has unloaded, as the menu's CarregaVideo.
void CarregaVideo(App& app, const QString& pstrTipoVideo);

} // namespace pel
