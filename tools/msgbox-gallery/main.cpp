// msgbox-gallery: renders every message box type with a sample text in each of the three
// languages into PNG files, offscreen, for a reviewer to look at.
//
//   msgbox-gallery OUTDIR
//
// Files are named box_TT_LANG.png (TT the box type, LANG POR, ING or ESP).
#include "base/Wait.h"
#include "core/App.h"
#include "core/MostraMensagem.h"
#include "core/frmMensagem.h"
#include "mkcourse/BoxPictures.h"
#include "platform/Drives.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace pel;

namespace {

// A lesson menu with a few lessons, save files and printers for the special boxes.
class GalleryMenu : public QWidget, public ServicosMensagemMenu {
    Q_OBJECT
public:
    static QString formName() { return QStringLiteral("frmMenu"); }

    QList<ItemColunaMenu> FXColuna01() const override
    {
        return {{"1 - Greetings", "Li"}, {"2 - At school", "Li"}, {"3 - My family", "Li"}};
    }
    QString StripAsterisco(const QString& text) const override { return QString(text).remove('*'); }
    QString StripCRMenu(const QString& text) const override { return QString(text).remove('\r').remove('\n'); }
    QString TipoSecaoAtual() const override { return QStringLiteral("EX"); }
    QList<QPair<QString, QString>> vetItensSubMenu() const override { return {}; }
    void setStrTexto(const QString&) override {}
    QString strLicaoSecaoPTPL() const override { return {}; }
    void setStrLicaoSecaoPTPL(const QString&) override {}
    int TrataItem(const QString& caption) override { return caption.left(1).toInt(); }
    QStringList impressoras() const override { return {"Office laser", "Classroom inkjet", "PDF"}; }
    QString impressoraAtual() const override { return QStringLiteral("Classroom inkjet"); }
    QString NomeSecao(int, int) const override { return {}; }
    bool SecaoPorNome(const QString&, QString&, QString&) const override { return false; }
    void ListaArquivosSalvos() override
    {
        App::current().mensagem.vetArquivosSalvos = QStringList(31);
        App::current().mensagem.vetArquivosSalvos[0] = QStringLiteral("2/0");
        App::current().mensagem.vetArquivosSalvos[1] = QStringLiteral("1/0");
    }
};

QString sample(const QString& language)
{
    if (language == u"ING")
        return QStringLiteral("This is a sample message of the #message box|.\r\n"
                              "Long texts are wrapped at the last blank within the line width of the font size.");
    if (language == u"ESP")
        return QString::fromUtf8("Este es un mensaje de ejemplo del #cuadro de mensajes|.\r\n"
                                 "Los textos largos se cortan en el último espacio dentro del ancho de la línea.");
    return QString::fromUtf8("Esta é uma mensagem de exemplo da #caixa de mensagens|.\r\n"
                             "Textos longos são quebrados no último espaço dentro da largura da linha.");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 1) {
        QTextStream(stderr) << "usage: msgbox-gallery OUTDIR\n";
        return 2;
    }
    const QString out = QDir(args[0]).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir disc;
    if (!mkcourse::writeBoxPictures(disc.path())) {
        QTextStream(stderr) << "could not paint the box pictures\n";
        return 1;
    }
    DriveTable::instance().configure("D=" + disc.path() + ":cdrom");

    App app;
    app.geral.PathCaiMsg = QStringLiteral("D:\\IMAGEM\\SISTEMA\\CAI_MSG\\");
    app.geral.strFormAtivo = QStringLiteral("FrmMenu");
    app.forms.load<GalleryMenu>();
    int written = 0;
    for (const QString language : {"POR", "ING", "ESP"}) {
        app.geral.strIdioma = app.geral.strIdiomaMsg = app.geral.strIdiomaLivro = language;
        for (int tipo = 0; tipo <= 27; ++tipo) {
            ModMensagem& m = app.mensagem;
            m.blnSemArquivoSalvo = false;
            m.blnModoSalvarRestaurar = tipo == 19 || tipo == 25 || tipo == 26;
            m.strAcaoMsg = tipo == 25 ? QStringLiteral("SALVAR") : QStringLiteral("RESTAURAR");
            m.strDiretorioMsg = tipo == 26 ? QStringLiteral("C:\\KELU\\DADOS\\SALVOS\\TURMA 5B\\") : QString();
            const QString file = QStringLiteral("%1/box_%2_%3.png").arg(out).arg(tipo, 2, 10, QChar('0')).arg(language);
            bool saved = false;
            QTimer::singleShot(100, [&] {
                if (auto* box = app.forms.find<frmMensagem>()) {
                    saved = box->grab().save(file);
                    box->Unload();
                }
            });
            MostraMensagem(app, sample(language), tipo, 10, 1, 0);
            waitUntil([&] { return !app.forms.find<frmMensagem>(); }, 3000);
            waitMs(20);
            if (saved)
                ++written;
            else
                QTextStream(stderr) << "not written: " << file << "\n";
        }
    }
    QTextStream(stdout) << written << " pictures in " << out << "\n";
    return written == 3 * 28 ? 0 : 1;
}

#include "main.moc"
