// SPDX-License-Identifier: MIT
#include "dv/tips/KeyboardShortcuts.h"

#include <iterator>

namespace dv::tips {

namespace {
// TIP04002 onwards, in key order.
const char *const kTips[] = {
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Add page break (Microsoft Word) [Ctrl]+[enter]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Bold [Ctrl]+[B]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Italic [Ctrl]+[I]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Underline [Ctrl]+[U]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Copy [Ctrl]+[C]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Paste [Ctrl]+[V]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Cut [Ctrl]+[X]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Undo [Ctrl]+[Z]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Redo [Ctrl]+[Y]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Select all [Ctrl]+[A]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Save [Ctrl]+[S]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Print [Ctrl]+[P]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Open a file [Ctrl]+[O]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "New document [Ctrl]+[N]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Find [Ctrl]+[F]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Replace [Ctrl]+[H]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Close the current window [Ctrl]+[W]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Switch between open windows [Alt]+[Tab]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Close the active program [Alt]+[F4]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Rename the selected file [F2]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Refresh the window [F5]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Move to the start of the line [Home]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Move to the end of the line [End]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Move to the start of the document [Ctrl]+[Home]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Move to the end of the document [Ctrl]+[End]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Open the File menu [Alt],[F]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Maximize current window  [Alt],[Spacebar],[X]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Minimize current window [Alt],[Spacebar],[N]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Restore current window [Alt],[Spacebar],[R]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Move one word to the right [Ctrl]+[Right]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Move one word to the left [Ctrl]+[Left]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Select to the end of the line [Shift]+[End]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Select the paragraph below [Ctrl]+[Shift]+[Down]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Select the paragraph above [Ctrl]+[Shift]+[Up]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Delete the previous word [Ctrl]+[Backspace]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Delete the next word [Ctrl]+[Delete]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Centre the paragraph [Ctrl]+[E]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Align the paragraph left [Ctrl]+[L]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Align the paragraph right [Ctrl]+[R]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Make the text larger [Ctrl]+[Shift]+[>]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Make the text smaller [Ctrl]+[Shift]+[<]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Insert a hyperlink [Ctrl]+[K]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Open the spelling check [F7]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Update all fields [Ctrl]+[A],[F9]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Go to the next open tab [Ctrl]+[Tab]"),
    QT_TRANSLATE_NOOP("dv::tips::KeyboardShortcuts", "Add page break (Microsoft Word) [Ctrl]+[enter]"),
};
} // namespace

// The key names in brackets are part of each translatable text, so a translation can name the keys
// as they appear on a local keyboard. The English text is also what the lookup goes by: changing
// even one space or bracket in an entry makes it a new source string, and its translation is no
// longer found until the catalogue is updated. The lookup then falls back to the English literal,
// so the row still has a text. The heading is a separate string in the same context.
KeyboardShortcuts::KeyboardShortcuts()
    : TranslationData(QStringLiteral("Keyboard Shortcuts tips"), tr("Learn your keyboard shortcuts"))
{
    // Rows are told apart by key and their texts are not compared, so the page-break entry that
    // both opens and closes the list is held under TIP04002 and TIP04047. The last number comes
    // from 46 texts: 2 + 45 = 47. A repeated key would act differently, as QMap::insert replaces
    // the earlier value; the rising index keeps the keys distinct within this call. Zero padding
    // makes the map's text order match the number order, with TIP04009 before TIP04010, and this
    // holds for numbers up to 999.
    insertNumbered(QStringLiteral("TIP04"), 2, kTips, int(std::size(kTips)));
}

} // namespace dv::tips
