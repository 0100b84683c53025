#include "ui/window_place.h"

#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace tarvolin::ui {

namespace {
// The one key of the file: QWidget::saveGeometry's record of the window.
const QString kGeometryKey = QStringLiteral("MainWindow/geometry");
} // namespace

QString WindowPlace::PlayersFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tarvolin/window.conf");
}

bool WindowPlace::Restore(QWidget& window) const {
    const QSettings settings(file_, QSettings::IniFormat);
    const QByteArray kept = settings.value(kGeometryKey).toByteArray();
    // Qt keeps a restored window on the screens there are now, whatever they were then.
    return !kept.isEmpty() && window.restoreGeometry(kept);
}

void WindowPlace::Note(const QWidget& window) {
    if (window.isVisible() && !window.isMinimized()) noted_ = window.saveGeometry();
}

bool WindowPlace::Save(std::string& error) const {
    if (noted_.isEmpty()) return true;
    QSettings settings(file_, QSettings::IniFormat);
    settings.setValue(kGeometryKey, noted_);
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    error = "cannot write " + file_.toStdString();
    return false;
}

} // namespace tarvolin::ui
