#include "platform/qt/QtPlatform.h"

#include <QApplication>

#include "platform/Backends.h"

// TODO(qt): the real backends; for now only the application object.
namespace platform {

struct QtPlatform::Impl {
  Impl(int& argc, char** argv) : app(argc, argv) {}
  QApplication app;
};

QtPlatform::QtPlatform(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

QtPlatform::~QtPlatform() = default;

}  // namespace platform
