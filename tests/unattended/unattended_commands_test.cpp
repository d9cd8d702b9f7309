// The unattended commands against a small window with one control of each
// kind, and the dialog seam answered and cancelled by commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "platform/dialogs.h"
#include "platform/document_opener.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"
#include "support/impressao_qt.h"
#include "unattended/unattended_commands.h"
#include "unattended/unattended_seams.h"

namespace {

using unattended::runUnattendedCommand;

// Counts the clicks a label receives, as a clickable label's handler would.
class LabelClicks : public QObject {
  public:
    int clicks = 0;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // The release is counted, not the press, so one full click adds one.
        if (event->type() == QEvent::MouseButtonRelease) {
            ++clicks;
        }
        // The base class returns false, which lets the event go on to the label.
        return QObject::eventFilter(object, event);
    }
};

// Each control has an object name, which is what the commands use to find it. The handlers only
// bump counters or change text, so a test can tell whether a command really reached them and how
// many times.
class JanelaTeste : public QWidget {
  public:
    JanelaTeste() {
        setObjectName(QStringLiteral("frmTeste"));
        setWindowTitle(QStringLiteral("Janela de teste"));
        auto* box = new QVBoxLayout(this);
        ok = add<QPushButton>("btnOk", QStringLiteral("OK"));
        connect(ok, &QPushButton::clicked, this, [this] { ++okClicks; });
        desligado = add<QPushButton>("btnDesligado", QStringLiteral("Desligado"));
        // Disabled so that clicking it has to be refused, while its state can still be read.
        desligado->setEnabled(false);
        opcao = add<QCheckBox>("chkOpcao", QStringLiteral("Opção"));
        captcha = add<QLineEdit>("EditCaptcha", QString());
        // textEdited is emitted for user edits but not for setText, so this handler cannot call
        // itself. It also means the upper-case text appears only if a command types as a user
        // does.
        connect(captcha, &QLineEdit::textEdited, captcha,
                [this](const QString& text) { captcha->setText(text.toUpper()); });
        cep = add<QLineEdit>("edtCep", QString());
        // The mask supplies the dash itself, so eight typed digits fill the field.
        cep->setInputMask(QStringLiteral("00000-000"));
        memo = add<QPlainTextEdit>("mmoTexto", QString());
        // Backslash, tab, pipe, carriage return and line feed are the characters that the state
        // line has to escape.
        titulo = add<QLabel>("LabAtualizar", QStringLiteral("a\\b\tc|d\r\ne"));
        titulo->installEventFilter(&labelClicks);
        lista = add<QListWidget>("lstItens", QString());
        // The pipe inside the first item must stay distinguishable from the pipe that separates
        // items in the state line.
        lista->addItems({QStringLiteral("um|dois"), QStringLiteral("três")});
        barra = add<QStatusBar>("stbStatus", QString());
        barra->addWidget(new QLabel(QStringLiteral("Linha 1"), barra));
        barra->addWidget(new QLabel(QStringLiteral("Coluna 2"), barra));
        auto* buscar = new QAction(QStringLiteral("Buscar"), this);
        buscar->setObjectName(QStringLiteral("actBuscar"));
        buscar->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
        connect(buscar, &QAction::triggered, this, [this] { ++buscas; });
        addAction(buscar);
        auto* zoom = new QAction(QStringLiteral("Zoom"), this);
        zoom->setObjectName(QStringLiteral("actZoomMais"));
        // Num+ is Qt's keypad modifier and the last plus is the key, so this shortcut is Ctrl with
        // the keypad plus.
        zoom->setShortcut(QKeySequence(QStringLiteral("Ctrl+Num++")));
        connect(zoom, &QAction::triggered, this, [this] { ++zooms; });
        addAction(zoom);
        // Only direct children go into the layout. The two labels inside the status bar are its
        // own children and must stay there.
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            box->addWidget(w);
        }
    }

    // Creates a named child owned by this window. The text is applied to buttons and labels only
    // and is ignored for other kinds; if constexpr is needed because classes such as QListWidget
    // have no setText to compile against.
    template <typename W>
    W* add(const char* name, const QString& text) {
        W* widget = new W(this);
        widget->setObjectName(QLatin1String(name));
        if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_same_v<W, QLabel>) {
            widget->setText(text);
        }
        return widget;
    }

    // These pointers do not own their widgets: Qt deletes them as children of the window.
    QPushButton* ok;
    QPushButton* desligado;
    QCheckBox* opcao;
    QLineEdit* captcha;
    QLineEdit* cep;
    QPlainTextEdit* memo;
    QLabel* titulo;
    QListWidget* lista;
    QStatusBar* barra;
    LabelClicks labelClicks;
    int okClicks = 0;
    int buscas = 0;
    int zooms = 0;
};

// Gives each test a fresh, shown and active window with the unattended seams installed, and sends
// commands in the same process through executar, so a test can compare the printed lines with the
// widgets themselves.
class ComandosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unattended::installUnattendedSeams();
        janela = std::make_unique<JanelaTeste>();
        janela->show();
        janela->activateWindow();
        // activateWindow is only a request to the window system; this makes Qt treat the window as
        // active at once. Processing events then delivers the pending show and focus events before
        // the first command.
        QApplication::setActiveWindow(janela.get());
        QApplication::processEvents();
    }
    void TearDown() override {
        janela.reset();
        // The seams outlive the fixture, so they are reset here; otherwise later tests in the same
        // process would still run unattended.
        platform::setMessageBoxes(nullptr);
        platform::setDocumentOpener(nullptr);
        platform::setDialogs(nullptr);
        platform::setWindowReports(nullptr);
    }

    // What the command printed on standard error.
    static QString executar(const QString& comando) {
        ::testing::internal::CaptureStderr();
        // The command runs between the two capture calls, so only output made during it is
        // returned. That can include Qt's own warnings, which is why some tests search for ERR:
        // instead of comparing the whole text.
        runUnattendedCommand(comando);
        return QString::fromStdString(::testing::internal::GetCapturedStderr());
    }

    std::unique_ptr<JanelaTeste> janela;
};

TEST_F(ComandosTest, ClickPressesButtonsCheckBoxesLabelsAndActions) {
    // A command that succeeds prints nothing.
    EXPECT_EQ(executar(QStringLiteral("click btnOk")), QString());
    EXPECT_EQ(janela->okClicks, 1);
    executar(QStringLiteral("click chkOpcao"));
    EXPECT_TRUE(janela->opcao->isChecked());
    // A QLabel has no click signal, so the command has to send mouse events, which the event
    // filter counts.
    executar(QStringLiteral("click LabAtualizar"));
    EXPECT_EQ(janela->labelClicks.clicks, 1);
    executar(QStringLiteral("click actBuscar"));
    EXPECT_EQ(janela->buscas, 1);
}

TEST_F(ComandosTest, TypeRunsTypingHandlersMasksAndLineBreaks) {
    // The first space after the name ends the name; the later ones belong to the text.
    executar(QStringLiteral("type EditCaptcha ab c d"));
    EXPECT_EQ(janela->captcha->text(), QStringLiteral("AB C D"));
    EXPECT_TRUE(janela->captcha->hasFocus());
    // Typing replaces the old content: the result is XY, not AB C DXY.
    executar(QStringLiteral("type EditCaptcha xy"));
    EXPECT_EQ(janela->captcha->text(), QStringLiteral("XY"));
    // With no text after the name the field is emptied.
    executar(QStringLiteral("type EditCaptcha"));
    EXPECT_EQ(janela->captcha->text(), QString());
    executar(QStringLiteral("type edtCep 12345678"));
    EXPECT_EQ(janela->cep->text(), QStringLiteral("12345-678"));
    // The doubled backslash sends a backslash and an n, which the command turns into a line break;
    // the two spaces before the 2 are kept.
    executar(QStringLiteral("type mmoTexto linha 1\\nlinha  2"));
    EXPECT_EQ(janela->memo->toPlainText(), QStringLiteral("linha 1\nlinha  2"));
}

TEST_F(ComandosTest, KeyReachesShortcutsAndTheFocusedWidget) {
    EXPECT_EQ(executar(QStringLiteral("key Ctrl+F")), QString());
    EXPECT_EQ(janela->buscas, 1);
    EXPECT_EQ(executar(QStringLiteral("key Ctrl+Num++")), QString());
    EXPECT_EQ(janela->zooms, 1);
    // Without focus on the memo the three keys below would not land in it.
    janela->memo->setFocus();
    // A plain letter key types lower case and Shift gives the capital, so A, Shift+B and Return
    // leave aB and a line break.
    executar(QStringLiteral("key A"));
    executar(QStringLiteral("key Shift+B"));
    executar(QStringLiteral("key Return"));
    EXPECT_EQ(janela->memo->toPlainText(), QStringLiteral("aB\n"));
}

// A window left inactive (another window went away) still gets its
// shortcuts, and the other keys go to its focused control.
TEST_F(ComandosTest, KeyReachesAWindowThatIsNotActive) {
    QApplication::setActiveWindow(nullptr);
    // Proves the starting condition; with an active window the rest would pass without testing
    // anything new.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_FALSE(executar(QStringLiteral("key Ctrl+F")).contains(QStringLiteral("ERR: ")));
    EXPECT_EQ(janela->buscas, 1);
    EXPECT_FALSE(executar(QStringLiteral("key Ctrl+Num++")).contains(QStringLiteral("ERR: ")));
    EXPECT_EQ(janela->zooms, 1);
}

TEST_F(ComandosTest, StatePrintsOneEscapedLinePerControl) {
    // These two lines set up the checked=1 and focus=1 expected in the table; the other controls
    // must report focus=0.
    janela->opcao->setChecked(true);
    janela->captcha->setFocus();
    // The common fields visible, enabled and focus come first, then what suits the kind: checked,
    // text, items, panels or title. A push button and an action add nothing. Inside a value a pipe
    // is escaped, so um|dois and três print as um\|dois|três, where only the second pipe separates
    // items.
    const struct {
        const char* comando;
        const char* linha;
    } casos[] = {
        {"state LabAtualizar",
         "STATE: LabAtualizar\tvisible=1\tenabled=1\tfocus=0\ttext=a\\\\b\\tc\\|d\\r\\ne\n"},
        {"state chkOpcao",
         "STATE: chkOpcao\tvisible=1\tenabled=1\tfocus=0\tchecked=1\ttext=Opção\n"},
        {"state btnDesligado", "STATE: btnDesligado\tvisible=1\tenabled=0\tfocus=0\n"},
        {"state EditCaptcha", "STATE: EditCaptcha\tvisible=1\tenabled=1\tfocus=1\ttext=\n"},
        {"state lstItens",
         "STATE: lstItens\tvisible=1\tenabled=1\tfocus=0\titems=um\\|dois|três\n"},
        {"state stbStatus",
         "STATE: stbStatus\tvisible=1\tenabled=1\tfocus=0\tpanels=Linha 1|Coluna 2\n"},
        {"state frmTeste",
         "STATE: frmTeste\tvisible=1\tenabled=1\tfocus=0\ttitle=Janela de teste\n"},
        {"state actBuscar", "STATE: actBuscar\tvisible=1\tenabled=1\tfocus=0\n"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(executar(QString::fromUtf8(caso.comando)), QString::fromUtf8(caso.linha))
            << caso.comando;
    }
}

// The context menu opens as a right click opens it and stays open for
// "state" until a key or "close" shuts it.
TEST_F(ComandosTest, MenuOpensTheContextMenuThatStateListsAndEscCloses) {
    EXPECT_FALSE(executar(QStringLiteral("menu mmoTexto")).contains(QStringLiteral("ERR: ")));
    // The popup must still be open after the command returns, so menu may not block until the menu
    // closes.
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    const QString estado = executar(QStringLiteral("state contextmenu"));
    EXPECT_TRUE(estado.contains(QStringLiteral(
        "STATE: contextmenu\tvisible=1\tenabled=1\tfocus=0\titems=Undo|Redo|Cut|Copy|Paste|"
        "Delete|Select All\n")))
        << estado.toStdString();
    // Esc has to go to the popup; the window below is checked to be still visible.
    EXPECT_FALSE(executar(QStringLiteral("key Esc")).contains(QStringLiteral("ERR: ")));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(janela->isVisible());
    // With the menu gone its name no longer resolves, so state reports an error, as menu does for
    // an unknown control.
    EXPECT_TRUE(executar(QStringLiteral("state contextmenu")).contains(QStringLiteral("ERR: ")));
    EXPECT_TRUE(executar(QStringLiteral("menu nada")).contains(QStringLiteral("ERR: ")));
}

// "wait" lets the program run until the state shows the value.
TEST_F(ComandosTest, WaitLetsTheProgramRunUntilTheStateShowsTheValue) {
    // The timer can fire only while events are processed, so the text changes only if wait keeps
    // the event loop running. The value a b also shows that spaces after the equals sign belong to
    // it.
    QTimer::singleShot(50, janela.get(),
                       [this] { janela->titulo->setText(QStringLiteral("a b")); });
    EXPECT_FALSE(
        executar(QStringLiteral("wait LabAtualizar text=a b")).contains(QStringLiteral("ERR: ")));
    EXPECT_EQ(janela->titulo->text(), QStringLiteral("a b"));
    // The wrong forms are a missing condition, an unknown control and no arguments.
    for (const char* errado : {"wait LabAtualizar", "wait nada text=x", "wait"}) {
        EXPECT_TRUE(executar(QString::fromUtf8(errado)).contains(QStringLiteral("ERR: ")))
            << errado;
    }
}

TEST_F(ComandosTest, WrongCommandsPrintErrAndChangeNothing) {
    // The cases cover an unknown verb, unknown names, a disabled button, a control that takes no
    // typing, a bad and a missing key, answer and cancel with no dialog waiting, and close with an
    // extra word.
    const char* casos[] = {
        "frobnicate btnOk",   "click nada", "click btnDesligado", "type LabAtualizar x",
        "type nada x",        "state nada", "key Ctrl+Banana",    "key",
        "answer dados/x.pdf", "cancel",     "close agora",
    };
    for (const char* caso : casos) {
        EXPECT_TRUE(executar(QString::fromUtf8(caso)).startsWith(QStringLiteral("ERR: "))) << caso;
    }
    // The same window went through every case, so these checks catch a side effect of any of them,
    // such as close agora closing it.
    EXPECT_EQ(janela->okClicks, 0);
    EXPECT_EQ(janela->titulo->text(), QStringLiteral("a\\b\tc|d\r\ne"));
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(ComandosTest, CloseClosesTheActiveWindow) {
    EXPECT_EQ(executar(QStringLiteral("close")), QString());
    // Closing only hides the window; the fixture still owns it, so it can be examined here.
    EXPECT_FALSE(janela->isVisible());
}

// The lines the program prints for scripts (Qt's own warnings left out).
QStringList linhasDoPrograma(const QString& saida) {
    QStringList linhas;
    for (const QString& linha : saida.split(u'\n', Qt::SkipEmptyParts)) {
        if (linha.startsWith(QStringLiteral("DIALOG: ")) ||
            linha.startsWith(QStringLiteral("ERR: "))) {
            linhas.append(linha);
        }
    }
    return linhas;
}

// Runs the commands once the dialog waits, in order.
void responder(const QStringList& comandos) {
    // The dialog call blocks the test, so the commands are queued first; the zero timer fires when
    // the dialog's event loop starts. The list is captured by value because the argument is gone
    // by then.
    QTimer::singleShot(0, [comandos] {
        for (const QString& comando : comandos) {
            runUnattendedCommand(comando);
        }
    });
}

TEST_F(ComandosTest, SaveDialogTakesTheAnswerOrTheCancel) {
    const platform::FileDialogOptions opcoes{QStringLiteral("Salvar como"),
                                             QStringLiteral("VENDAS.pdf"), QString()};
    ::testing::internal::CaptureStderr();
    // The click is refused while the dialog waits and the dialog stays open for the answer, whose
    // path may contain a space.
    responder({QStringLiteral("click btnOk"), QStringLiteral("answer /tmp/a b.pdf")});
    const auto caminho = platform::askSaveFileName(janela.get(), opcoes);
    responder({QStringLiteral("cancel")});
    const auto cancelado = platform::askOpenFileName(janela.get(), opcoes);
    const QString saida = QString::fromStdString(::testing::internal::GetCapturedStderr());
    ASSERT_TRUE(caminho.has_value());
    EXPECT_EQ(*caminho, QStringLiteral("/tmp/a b.pdf"));
    // Cancelling gives an empty optional, distinct from an empty path.
    EXPECT_FALSE(cancelado.has_value());
    EXPECT_EQ(janela->okClicks, 0) << "a command other than answer/cancel waits no turn";
    const QStringList linhas = linhasDoPrograma(saida);
    // One line for each of the two dialogs and one error for the refused click between them.
    ASSERT_EQ(linhas.size(), 3) << saida.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("DIALOG: save Salvar como suggested=VENDAS.pdf"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("ERR: ")));
    EXPECT_EQ(linhas[2], QStringLiteral("DIALOG: open Salvar como suggested=VENDAS.pdf"));
}

TEST_F(ComandosTest, PrintDialogTakesAllOrARangeWithinThePages) {
    QPrinter impressora;
    ::testing::internal::CaptureStderr();
    // With 7 pages, 3-9 runs past the end and is refused, and the dialog goes on waiting; 2-3 is
    // then accepted.
    responder({QStringLiteral("answer 3-9"), QStringLiteral("answer 2-3")});
    const bool aceito = platform::askPrint(janela.get(), impressora, 7);
    const QString saida = QString::fromStdString(::testing::internal::GetCapturedStderr());
    ASSERT_TRUE(aceito);
    EXPECT_EQ(impressora.fromPage(), 2);
    EXPECT_EQ(impressora.toPage(), 3);
    const QStringList linhas = linhasDoPrograma(saida);
    ASSERT_EQ(linhas.size(), 2) << saida.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("DIALOG: print from=1 to=7"));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("ERR: ")));

    // The printer still holds 2-3 from the first dialog, so all must clear it; in Qt a fromPage of
    // 0 means no range is set.
    responder({QStringLiteral("answer all")});
    ASSERT_TRUE(platform::askPrint(janela.get(), impressora, 7));
    EXPECT_EQ(impressora.fromPage(), 0);
    responder({QStringLiteral("cancel")});
    ::testing::internal::CaptureStderr();
    // Only the return value matters here; the captured output is dropped.
    EXPECT_FALSE(platform::askPrint(janela.get(), impressora, 7));
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
