/*
 * Carries out the commands that drive the program's windows without a person: clicking, typing,
 * sending keys, opening context menus, reading state, waiting for a state and closing. Objects are
 * looked up by object name across the top-level windows, or the active window is taken, and input
 * is then delivered as Qt events or calls to the control. Each command returns an empty string on
 * success and otherwise a reason in words. The state is one tab-separated line, which the wait
 * command builds again and again and searches for the expected value.
 */
#include "unattended/unattended_actions.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextEdit>
#include <QWidget>
#include <optional>

#include "unattended/unattended_commands.h"

// Qt's own route from a key press to the shortcut map, the one its test
// library uses for simulated keys (exported by Qt GUI).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

namespace unattended {

using platform::UnattendedState;

namespace {

// The windows in the order a name is looked for: an open pop-up menu, the
// modal one, the active one, the other visible ones, then the hidden ones.
QList<QWidget*> windowsInSearchOrder() {
    QList<QWidget*> windows;
    // A window can qualify more than once, for example as both modal and active. Only its first
    // place in the list counts.
    const auto add = [&windows](QWidget* window) {
        if (window != nullptr && !windows.contains(window)) {
            windows.append(window);
        }
    };
    add(QApplication::activePopupWidget());
    add(QApplication::activeModalWidget());
    add(QApplication::activeWindow());
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget* window : all) {
        if (window->isVisible()) {
            add(window);
        }
    }
    // The visible windows are already listed and add() skips them, so this pass appends just the
    // hidden ones.
    for (QWidget* window : all) {
        add(window);
    }
    return windows;
}

// The name an open context menu answers to, whatever its object name.
const QLatin1String kContextMenuName("contextmenu");

// Returns the first match in search order, so a name used in two windows resolves to the one in
// front, such as an open dialog. Within a window the search covers all descendants, actions as
// well as widgets. Null means no match, or an empty name.
QObject* findNamed(const QString& name) {
    if (name.isEmpty()) {
        return nullptr;
    }
    if (name == kContextMenuName) {
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    for (QWidget* window : windowsInSearchOrder()) {
        if (window->objectName() == name) {
            return window;
        }
        if (QObject* found = window->findChild<QObject*>(name)) {
            return found;
        }
    }
    return nullptr;
}

QString unknownName(const QString& name) {
    return QStringLiteral("no window, control or action named %1").arg(name);
}

// A person can only use a control that is shown and enabled.
QString unusable(const QWidget& widget, const QString& name) {
    // isVisible() is also false when a parent is hidden, so a control on a closed window is
    // refused here.
    if (!widget.isVisible()) {
        return QStringLiteral("%1 is not visible").arg(name);
    }
    if (!widget.isEnabled()) {
        return QStringLiteral("%1 is disabled").arg(name);
    }
    return QString();
}

// Presses and releases the left button at the widget's centre. The events go straight to the
// widget, so the real mouse pointer neither moves nor matters.
void sendClick(QWidget& widget) {
    const QPointF local = QRectF(widget.rect()).center();
    const QPointF global = widget.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    // The button list is empty on release because it describes the buttons still held after the
    // event.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// One key press and release as a keyboard makes them: shortcuts first,
// then the widget (whose parents get what it ignores).
void sendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // True means a shortcut took the key. The widget must not see it then, or one key would act
    // twice.
    if (qt_sendShortcutOverrideEvent(&target, 0, key, modifiers, text)) {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&target, &release);
}

// The text a key press carries, as a keyboard would give it.
QString keyText(int key, Qt::KeyboardModifiers modifiers) {
    // With Ctrl, Alt or Meta held the key is a command, and text would let an editor insert a
    // character.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return QString();
    }
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Escape:
            return QStringLiteral("\x1b");
        case Qt::Key_Tab:
            return QStringLiteral("\t");
        case Qt::Key_Backspace:
            return QStringLiteral("\b");
        default:
            break;
    }
    // Qt's codes for letters are the capitals, so Key_A without Shift gives "a" and with Shift
    // "A". Digits have no lower case and come out unchanged.
    if (key >= 0x20 && key < 0x7f) {
        const QChar c(key);
        return (modifiers & Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
    }
    return QString();
}

// Types one character into the focused editor.
void typeCharacter(QWidget& editor, QChar c) {
    if (c == u'\n') {
        sendKey(editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        return;
    }
    // The key code comes from the capital: "a" is sent as 0x41, Key_A. A character outside
    // printable ASCII, such as "ç", has no code here and goes as Key_unknown; the editor inserts
    // the event's text, not its code. These events skip the shortcut map, so typed letters do not
    // trigger shortcuts.
    const char16_t code = c.toUpper().unicode();
    const int key = code >= 0x20 && code < 0x7f ? int(code) : int(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&editor, &release);
}

// Removes an editor's text the way a person does: select all, then delete.
void eraseText(QWidget& editor, bool hasText) {
    if (auto* line = qobject_cast<QLineEdit*>(&editor)) {
        line->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&editor)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(&editor)) {
        rich->selectAll();
    }
    // An empty editor gets no Delete key, which has nothing to remove and could reach a shortcut
    // through sendKey.
    if (hasText) {
        sendKey(editor, Qt::Key_Delete, Qt::NoModifier, QString());
    }
}

// Returns the plain text of a line edit or memo. An empty result is ambiguous by itself, so
// isEditor tells an empty editor from an object that is no editor.
QString editorText(const QObject& object, bool& isEditor) {
    isEditor = true;
    if (const auto* line = qobject_cast<const QLineEdit*>(&object)) {
        return line->text();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&object)) {
        return plain->toPlainText();
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(&object)) {
        return rich->toPlainText();
    }
    isEditor = false;
    return QString();
}

// Escapes the entries one by one before joining, so the separators added here stay as they are.
// Callers append the result directly; passing it through addText would escape it a second time.
QString joined(const QStringList& entries) {
    QStringList escaped;
    for (const QString& entry : entries) {
        escaped.append(escapeStateValue(entry));
    }
    return escaped.join(u'|');
}

void addText(StateFields& fields, const char* key, const QString& text) {
    fields.append({QLatin1String(key), escapeStateValue(text)});
}

void addFlag(StateFields& fields, const char* key, bool on) {
    fields.append({QLatin1String(key), on ? QStringLiteral("1") : QStringLiteral("0")});
}

QStringList itemsOf(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items.append(list.item(i)->text());
    }
    return items;
}

// A menu's entries as it shows them: no mnemonic marks, no shortcut, no
// separators or hidden entries.
QStringList itemsOf(const QMenu& menu) {
    QStringList items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) {
            continue;
        }
        // The shortcut follows a tab in the action's text: "&Print", tab, "Ctrl+P" becomes
        // "Print". The replacement drops the mark and keeps the character after it, so a doubled
        // "&&" comes out as a single "&".
        QString caption = action->text().section(u'\t', 0, 0);
        caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
        items.append(caption);
    }
    return items;
}

QStringList itemsOf(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) {
        items.append(combo.itemText(i));
    }
    return items;
}

// Adds the fields that depend on the kind of widget, after the common ones from describeState. The
// first matching branch wins, and a widget of another kind adds nothing except its title when it
// is a window.
void addWidgetState(const QWidget& widget, StateFields& fields) {
    bool isEditor = false;
    const QString edited = editorText(widget, isEditor);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        if (button->isCheckable()) {
            addFlag(fields, "checked", button->isChecked());
        }
        if (qobject_cast<const QCheckBox*>(&widget) != nullptr) {
            addText(fields, "text", button->text());
        }
    } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        addText(fields, "text", label->text());
    } else if (isEditor) {
        addText(fields, "text", edited);
    } else if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
        fields.append({QStringLiteral("items"), joined(itemsOf(*list))});
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        addText(fields, "text", combo->currentText());
        fields.append({QStringLiteral("items"), joined(itemsOf(*combo))});
    } else if (const auto* menu = qobject_cast<const QMenu*>(&widget)) {
        fields.append({QStringLiteral("items"), joined(itemsOf(*menu))});
    } else if (const auto* bar = qobject_cast<const QStatusBar*>(&widget)) {
        QStringList panels;
        for (const QLabel* panel : bar->findChildren<QLabel*>()) {
            // isHidden() asks whether the panel itself was hidden. isVisible() would also drop the
            // panels of a status bar whose window is not showing.
            if (!panel->isHidden()) {
                panels.append(panel->text());
            }
        }
        fields.append({QStringLiteral("panels"), joined(panels)});
    }
    // A pop-up menu counts as a window in Qt, so it is left out by type.
    if (widget.isWindow() && qobject_cast<const QMenu*>(&widget) == nullptr) {
        addText(fields, "title", widget.windowTitle());
    }
}

QString formatState(const QString& name, const StateFields& fields) {
    QString line = name;
    // Two flags after the name "preview" read as preview, tab, visible=1, tab, enabled=1. fieldOf
    // relies on this layout.
    for (const auto& [key, value] : fields) {
        line += u'\t' + key + u'=' + value;
    }
    return line;
}

// Picks the window that keys and closing apply to: pop-up, then modal, then active.
QWidget* activeWindow() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    // Qt reports no active window while another program has the focus. The fallback is the last
    // visible window in Qt's list, which is not a stacking order; tooltips and pop-ups are passed
    // over.
    QWidget* last = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() != Qt::ToolTip &&
            window->windowType() != Qt::Popup) {
            last = window;
        }
    }
    return last;
}

}  // namespace

QString clickNamed(const QString& name) {
    QObject* object = findNamed(name);
    if (object == nullptr) {
        return unknownName(name);
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        if (!action->isEnabled()) {
            return QStringLiteral("%1 is disabled").arg(name);
        }
        // The action's slots run inside this call, so one that runs a modal dialog holds the
        // command until that dialog closes.
        action->trigger();
        return QString();
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return QStringLiteral("%1 cannot be clicked").arg(name);
    }
    if (QString reason = unusable(*widget, name); !reason.isEmpty()) {
        return reason;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // click() works whatever the button's shape, while a press at the centre could miss the
        // clickable part, as on a wide check box.
        button->click();
    } else {
        sendClick(*widget);
    }
    return QString();
}

QString typeInto(const QString& name, const QString& text) {
    auto* editor = qobject_cast<QWidget*>(findNamed(name));
    if (editor == nullptr) {
        return unknownName(name);
    }
    bool isEditor = false;
    // The text is read before anything changes, because eraseText needs to know whether there is
    // something to delete.
    const QString current = editorText(*editor, isEditor);
    if (!isEditor) {
        return QStringLiteral("%1 is not an edit box or memo").arg(name);
    }
    if (QString reason = unusable(*editor, name); !reason.isEmpty()) {
        return reason;
    }
    // Activation is requested but not awaited: the key events below are addressed to the editor
    // itself and do not depend on which window is active.
    editor->activateWindow();
    editor->setFocus(Qt::OtherFocusReason);
    eraseText(*editor, !current.isEmpty());
    for (const QChar c : text) {
        typeCharacter(*editor, c);
    }
    return QString();
}

namespace {

constexpr int kActivationLimitMs = 1000;

// Triggers the enabled action of window bound to sequence, as its shortcut
// would; false when there is none.
bool triggerShortcut(QWidget& window, const QKeySequence& sequence) {
    // Covers actions attached to the window and those owned by anything inside it. An action found
    // both ways still triggers once, as the first match returns.
    QList<QAction*> actions = window.actions();
    actions += window.findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->isEnabled() && action->shortcuts().contains(sequence)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

}  // namespace

QString sendKeys(const QString& keys) {
    // Portable text reads names such as "Ctrl+S" the same in every language. One string may hold
    // several combinations separated by commas, up to Qt's limit of four.
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (keys.trimmed().isEmpty() || sequence.isEmpty()) {
        return QStringLiteral("unknown key sequence: %1").arg(keys);
    }
    // The whole sequence is checked before any key is sent, so a bad part at the end does not
    // leave the first keys already delivered.
    for (int i = 0; i < sequence.count(); ++i) {
        if (sequence[i].key() == Qt::Key_unknown) {
            return QStringLiteral("unknown key sequence: %1").arg(keys);
        }
    }
    QWidget* window = activeWindow();
    if (window == nullptr) {
        return QStringLiteral("no active window for keys");
    }
    // Shortcuts reach only the active window, and activation goes through
    // the window system: wait for it, as a person clicks a window before
    // typing into it. A window it leaves inactive still gets its shortcuts.
    // An open pop-up menu takes the keys as it is.
    const bool popup = window == QApplication::activePopupWidget();
    if (!popup) {
        window->activateWindow();
        waitForWindowSystem([window] { return QApplication::activeWindow() == window; },
                            kActivationLimitMs);
    }
    // Asked again because the wait may have run out without the window becoming active.
    const bool active = popup || QApplication::activeWindow() == window;
    // focusWidget() remembers the child that has the focus or would get it, even in an inactive
    // window. Without one the window itself takes the keys.
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    for (int i = 0; i < sequence.count(); ++i) {
        const QKeyCombination combination = sequence[i];
        // An inactive window gets its shortcuts by hand, one combination at a time. A combination
        // bound to no enabled action goes on as an ordinary key.
        if (!active && triggerShortcut(*window, QKeySequence(combination))) {
            continue;
        }
        const int key = combination.key();
        const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
        sendKey(*target, key, modifiers, keyText(key, modifiers));
    }
    return QString();
}

// Writes line only on success; on failure it keeps its old content and the reason is returned.
QString describeState(const QString& name, QString& line) {
    QObject* object = findNamed(name);
    if (object == nullptr) {
        return unknownName(name);
    }
    StateFields fields;
    if (const auto* action = qobject_cast<const QAction*>(object)) {
        addFlag(fields, "visible", action->isVisible());
        addFlag(fields, "enabled", action->isEnabled());
        // An action cannot hold the focus, but the field is still given so actions and widgets
        // share the same first three keys.
        addFlag(fields, "focus", false);
        if (action->isCheckable()) {
            addFlag(fields, "checked", action->isChecked());
        }
    } else if (const auto* widget = qobject_cast<const QWidget*>(object)) {
        addFlag(fields, "visible", widget->isVisible());
        addFlag(fields, "enabled", widget->isEnabled());
        addFlag(fields, "focus", widget->hasFocus());
        addWidgetState(*widget, fields);
    } else {
        return QStringLiteral("%1 has no state to show").arg(name);
    }
    // UnattendedState is a separate base beside the widget class, as in PreviewWindow, so only a
    // dynamic_cast gets from the QObject to it. The extra fields come last.
    if (const auto* extra = dynamic_cast<const UnattendedState*>(object)) {
        extra->addUnattendedState(fields);
    }
    line = formatState(name, fields);
    return QString();
}

QString openContextMenu(const QString& name) {
    auto* widget = qobject_cast<QWidget*>(findNamed(name));
    if (widget == nullptr) {
        return unknownName(name);
    }
    if (QString reason = unusable(*widget, name); !reason.isEmpty()) {
        return reason;
    }
    // A scroll area (a text view) takes the right click on its viewport.
    QWidget* target = widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        target = area->viewport();
    }
    const QPoint local = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, target->mapToGlobal(local),
                            Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    // A plain QWidget ignores the event, which leaves it unaccepted. An open pop-up still counts
    // as success, for a handler that shows a menu without accepting the event.
    if (!event.isAccepted() && QApplication::activePopupWidget() == nullptr) {
        return QStringLiteral("%1 has no context menu").arg(name);
    }
    return QString();
}

namespace {

constexpr int kStateWaitLimitMs = 10000;

// The value of key in a "STATE:" line, if the line has that key.
std::optional<QString> fieldOf(const QString& line, const QString& key) {
    const QStringList parts = line.split(u'\t');
    // Part 0 is the name, so fields start at 1. Matching the key together with its equals sign
    // keeps "page" from finding "pages=12".
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].startsWith(key + u'=')) {
            return parts[i].mid(key.size() + 1);
        }
    }
    return std::nullopt;
}

}  // namespace

QString waitForState(const QString& name, const QString& expected) {
    // Splits at the first equals sign, so the value may contain more of them: "text=a=b" waits for
    // "a=b". A missing sign gives -1 and an empty key gives 0, and both are refused.
    const qsizetype equals = expected.indexOf(u'=');
    if (name.isEmpty() || equals <= 0) {
        return QStringLiteral("wait takes NAME KEY=VALUE");
    }
    const QString key = expected.left(equals);
    const QString value = expected.mid(equals + 1);
    QString reason;
    bool shown = false;
    // Done when the value shows, or at once when there is nothing to look at.
    const auto done = [&] {
        QString line;
        reason = describeState(name, line);
        // A key the line lacks yields no value and so differs even from an empty expected one. The
        // comparison uses the escaped form in which the state line holds its values.
        shown = reason.isEmpty() && fieldOf(line, key) == value;
        return shown || !reason.isEmpty();
    };
    waitForWindowSystem(done, kStateWaitLimitMs);
    // Looks once more after the wait, so the answer reflects the state now and not at the last
    // poll.
    done();
    // When the value showed, reason is empty, which is the success result.
    if (!reason.isEmpty() || shown) {
        return reason;
    }
    return QStringLiteral("%1 did not show %2 within %3 s")
        .arg(name, expected)
        .arg(kStateWaitLimitMs / 1000);
}

QString closeActiveWindow() {
    QWidget* window = activeWindow();
    if (window == nullptr) {
        return QStringLiteral("no window to close");
    }
    // close() only asks: the window's closeEvent may refuse, so an empty result means the request
    // was delivered.
    window->close();
    return QString();
}

}  // namespace unattended
