#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QMimeDatabase>

namespace {

// Qt's own dialogs, not the desktop's: those follow the desktop's language, these the interface
// language the program chose (with Qt's translations loaded for it).
constexpr QFileDialog::Options kDialogOptions = QFileDialog::DontUseNativeDialog;

// The icon and the type a dialog shows for a file, from its name alone. Qt's own provider reads a
// file's first bytes when the name does not tell its type, and on the window's thread: on
// /proc/kmsg (readable by root) that read never ends, and the window with it. Folders and other
// entries that are not regular files keep Qt's reading, which opens nothing.
class TFileTypeByName : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;

  QIcon icon(const QFileInfo& info) const override {
    if (info.isRoot()) {
      return icon(Drive);
    }
    if (info.isDir()) {
      return icon(Folder);
    }
    const QMimeType type = TypeByName(info);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
  }

  QString type(const QFileInfo& info) const override {
    if (!info.isFile()) {
      return QFileIconProvider::type(info);
    }
    const QMimeType type = TypeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
  }

 private:
  QMimeType TypeByName(const QFileInfo& info) const {
    return FTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  }

  QMimeDatabase FTypes;
};

QString FilterText(const TFileFilter& filter) {
  return QString::fromStdString(filter.description + " (" + filter.pattern + ")");
}

// Runs a file dialog, opening in the folder of proposedName with its name chosen, and returns the
// path chosen; none when the operator cancels.
std::optional<std::string> RunFileDialog(QWidget* parent, const TFileFilter& filter,
                                         const std::string& proposedName,
                                         QFileDialog::AcceptMode mode) {
  TFileTypeByName types;  // outlives the dialog, which keeps a pointer to it
  QFileDialog dialog(parent, QString(), QString::fromStdString(proposedName), FilterText(filter));
  dialog.setOptions(mode == QFileDialog::AcceptSave
                        ? kDialogOptions | QFileDialog::DontConfirmOverwrite
                        : kDialogOptions);
  dialog.setIconProvider(&types);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

void TQtDialogs::ShowMessage(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace("\r\n", "\n");  // the validation message breaks its line with CR LF
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle), shown, QMessageBox::Ok,
                  FParent);
  box.exec();
}

void TQtDialogs::ShowError(const std::string& text) {
  ShowMessage(text);
}

std::optional<std::string> TQtDialogs::ExecuteSaveDialog(const TFileFilter& filter,
                                                         const std::string& proposedName) {
  return RunFileDialog(FParent, filter, proposedName, QFileDialog::AcceptSave);
}

std::optional<std::string> TQtDialogs::ExecuteOpenDialog(const TFileFilter& filter,
                                                         const std::string& proposedName) {
  return RunFileDialog(FParent, filter, proposedName, QFileDialog::AcceptOpen);
}
