#include "platform/filedialog.h"

#include <QFileDialog>
#include <QFileInfo>

FileDialog::FileDialog(Mode mode, QString title, QString filterText, QString patterns)
    : mode_(mode), title_(std::move(title)), filterText_(std::move(filterText)),
      patterns_(std::move(patterns)) {}

std::optional<QString> FileDialog::execute(QWidget *parent) {
  QFileDialog dialog(parent, title_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Shows the description alone, as given, without Qt adding the patterns once more.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(filterText_, patterns_));
  dialog.setAcceptMode(mode_ == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // A name that does not exist may be typed and confirmed; the editor asks its own questions.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(QString());
  if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  fileName_ = chosen.first();
  return fileName_;
}
