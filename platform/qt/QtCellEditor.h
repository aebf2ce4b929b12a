// The editor of one grid cell: a single line, since a cell never holds a tab or a line break.
// Pasting a block (a text with a tab or a line break) by Ctrl+V, Shift+Insert or the context
// menu first offers it to PasteBlock, which pastes it as the window's Paste does; when nothing
// takes it, only the text before its first tab or line break goes into the line. The text comes
// from the clipboard backend, as Paste's does.
#pragma once

#include <QLineEdit>
#include <functional>

namespace platform {

class QtCellEditor : public QLineEdit {
  Q_OBJECT

 public:
  explicit QtCellEditor(QWidget* parent);

  // True when the block was taken; the editor may be closed by then.
  std::function<bool()> PasteBlock;

  // The clipboard's text into the line, or the whole block to PasteBlock.
  void PasteClipboard();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// The text up to its first tab, carriage return or line feed: what a cell can hold of it.
QString OneLine(const QString& text);

}  // namespace platform
