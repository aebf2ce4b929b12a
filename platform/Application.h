// The application object: start-up, the main form, the event loop and the error box of
// exceptions that escape a handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Exception;
class TForm;

class TApplication {
 public:
  TApplication();
  ~TApplication();  // where the forms it destroys are complete
  void Initialize();
  std::string Title;  // Windows-1251; the caption of ShowException's box

  // Creates the form, stores it in reference before its OnCreate runs, and makes the first
  // form created the main form.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>();
    reference = form.get();
    T& created = *form;
    Adopt(std::move(form));
    created.DoCreate();
  }
  void Run();
  // A modal box captioned Title with the message, "." appended when the message is not empty
  // and its last character sorts above ".".
  void ShowException(const Exception& error);
  // Shut-down: destroys the forms, running their OnDestroy.
  void DestroyForms();

  TForm* MainForm = nullptr;

 private:
  void Adopt(std::unique_ptr<TForm> form);

  std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;
