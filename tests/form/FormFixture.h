// The main window's model for one test, shown by a recording window: the focus, the pictures read
// by the real reader from a folder of the test's own, a fixed measure of text and the preview's
// thread run when the test lets it; the boxes and dialogs recorded, with scripted answers.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RecordingDialogs.h"
#include "TestFiles.h"
#include "form/FormMain.h"
#include "form/WindowServices.h"
#include "locale/LocalStr.h"
#include "locale/PanelInfo.h"
#include "metafile/WmfReader.h"
#include "metafile/WmfWriter.h"
#include "platform/NumberText.h"

class TFakeWindow : public TWindowServices {
 public:
  void ControlChanged(TControl control) override { changed.push_back(control); }
  bool IsShowing() override { return showing; }
  void SetFocus(TControl control) override {
    const std::optional<TControl> left = std::exchange(focus, control);
    if (onFocusMoved && left) {
      onFocusMoved(*left);
    }
  }
  void LoadPicture(TControl, const std::string& path) override { LoadWmfFile(path); }
  // Six pixels a character at the window's font, as wide as a value display holds 7 of them.
  bool TextFits(TControl, const std::string& text, int pixelSize) override {
    std::size_t characters = 0;
    for (const char c : text) {
      characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return static_cast<int>(characters) * 6 * pixelSize <= 43 * kWindowFontHeight;
  }
  void CloseWindow() override {
    closed = true;
    showing = false;
  }
  void PreparePreview() override {
    previewMade = true;
    ++previewTextLoads;
  }
  void ShowPreview() override { previewShown = true; }
  bool IsPreviewShown() override { return previewShown; }
  preview::TPreviewWindow PreviewArea() override { return {860, 500, 16}; }
  void ShowPreviewState(std::shared_ptr<const preview::TPreviewState> state,
                        std::optional<preview::TPreviewLayout> layout) override {
    previewState = std::move(state);
    previewLayout = std::move(layout);
    previewInvalid.clear();
    previewUpdating = false;
  }
  void ShowPreviewInvalidField(const std::string& caption) override {
    previewState.reset();
    previewInvalid = caption;
    previewUpdating = false;
  }
  void SetPreviewUpdating(bool updating) override { previewUpdating = updating; }
  void LoadPreviewStr() override { ++previewTextLoads; }
  void RunOffWindowThread(std::function<void()> work, std::function<void()> done) override {
    pending.emplace_back(std::move(work), std::move(done));
  }

  // Runs the preview's waiting works and hands their ends back, until none waits.
  void RunPreview() {
    while (!pending.empty()) {
      auto [work, done] = std::move(pending.front());
      pending.pop_front();
      work();
      done();
    }
  }

  std::vector<TControl> changed;
  std::optional<TControl> focus;
  // Called as the focus leaves a control for another: a toolkit tells that control's loss.
  std::function<void(TControl)> onFocusMoved;
  bool showing = true;
  bool closed = false;

  bool previewMade = false;
  bool previewShown = false;
  int previewTextLoads = 0;
  std::shared_ptr<const preview::TPreviewState> previewState;
  std::optional<preview::TPreviewLayout> previewLayout;
  std::string previewInvalid;
  bool previewUpdating = false;
  std::deque<std::pair<std::function<void()>, std::function<void()>>> pending;
};

class FormTest : public testing::Test {
 protected:
  using C = TControl;

  void SetUp() override {
    platform::NumberFormat().decimalSeparator = ".";
    LoadEnglishStr();
    InitPanelInfos();
    std::filesystem::create_directories(Images());
    // A small picture of each name the catalogue gives, so that the real reader reads them.
    for (const TRoofPanelInfo& info : PanelInfos) {
      for (const std::string& name : {info.PanelImage, info.BlockLayoutImage}) {
        if (!name.empty()) {
          TWmfWriter writer(0, 0, 100, 100, 1440);
          writer.Rectangle(10, 10, 90, 90);
          const std::vector<std::uint8_t> bytes = writer.Finish();
          std::ofstream(Images() + name, std::ios::binary)
              .write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
        }
      }
    }
  }

  void TearDown() override {
    form_.reset();
    LoadEnglishStr();
    platform::NumberFormat().decimalSeparator = ".";
  }

  // The window's model in the given language, created and shown, as the operator sees it.
  TFormMain& Open(bool polish = false) {
    form_.reset();
    window_.changed.clear();
    polish ? LoadPolishStr() : LoadEnglishStr();
    form_ = std::make_unique<TFormMain>(window_, dialogs_, Images());
    form_->Create();
    form_->WindowShown();
    return *form_;
  }

  std::string Images() const { return folder_.File("images/"); }
  std::string Path(const std::string& name) const { return folder_.File(name); }

  const std::string& Text(TControl control) const { return form_->State(control).text; }
  bool Enabled(TControl control) const { return form_->State(control).enabled; }
  bool Checked(TControl control) const { return form_->State(control).checked; }

  // The operator types text into a field: clicks into it (it gets the focus) and enters the
  // text in one edit; the field is not left.
  void Type(TControl field, const std::string& text) {
    window_.focus = field;
    form_->TextEdited(field, text);
  }
  // The operator types text one keystroke after the other, from an empty field.
  void TypeKeys(TControl field, const std::string& text) {
    Type(field, "");
    for (std::size_t i = 1; i <= text.size(); ++i) {
      form_->TextEdited(field, text.substr(0, i));
    }
  }
  // The operator leaves the field with the focus for the next control (Tab).
  void Leave() {
    if (window_.focus) {
      form_->FieldExited(*window_.focus);
    }
  }
  void Check(TControl box, bool checked) { form_->CheckBoxClicked(box, checked); }
  // Chooses a panel type from the list as the operator does.
  void SelectType(TRoofPanelType type) { form_->ListSelected(form_->GetCmbPanelsTypeIdx(type)); }
  // A text put into a field with no handler run, as if typed before the rules could react.
  void Put(TControl field, const std::string& text) {
    const_cast<TControlState&>(form_->State(field)).text = text;
  }

  TempFolder folder_{"tectoplan-form"};
  TFakeWindow window_;
  TRecordingDialogs dialogs_;
  std::unique_ptr<TFormMain> form_;
};
