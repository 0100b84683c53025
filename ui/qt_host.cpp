#include "ui/qt_host.h"

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QMessageBox>

#include "ui/look.h"

namespace tarvolin::ui {

QtHost::QtHost()
    : box_([this](const std::string& text, const std::string& title) {
          ModalBox(parent_, text, title);
      }),
      end_(QuitApplication) {}

QtHost::QtHost(BoxFn box, EndFn end) : box_(std::move(box)), end_(std::move(end)) {}

void QtHost::ShowMessage(const std::string& text, const std::string& title) {
    if (onBox) onBox(true);
    box_(text, title);
    if (onBox) onBox(false);
}

void QtHost::EndProgram() {
    end_();
}

std::string QtHost::Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? std::string(value) : std::string();
}

std::string QtHost::ProgramFolder() {
    if (!folder.empty()) return folder;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

void QtHost::ModalBox(QWidget* parent, const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), ShownText(text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtHost::QuitApplication() {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QCoreApplication::exit(0);
}

} // namespace tarvolin::ui
