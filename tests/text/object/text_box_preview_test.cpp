/*
 * Drives the preview cycle of a text object step by step. BeginPreview copies the data and the
 * stream, the test edits those copies, and CreatePreviewData turns the difference into a record.
 * CommitPreview writes the copies back and EndPreview drops them, while ApplyPreviewData runs a
 * record forwards or backwards on the copies. The StylesChanged, CharsChanged and TabsChanged
 * flags announce edits of the stream, so a test that touches the preview stream directly raises
 * them itself. Stored block numbers act as markers: one that has become 0 shows that this part
 * must be stored anew.
 */
#include <gtest/gtest.h>

#include "text/object/text_box.h"
#include "text/object/text_stream_edit.h"
#include "text_object_support.h"

namespace zn {
namespace {

class TextPreview : public test::TextObjectTest {
 protected:
  // A text whose stored blocks are numbered 7 and 8.
  TRef<TznTextBox> StoredText() {
    // Two different nonzero numbers show which block was reset: the tests expect 1 to follow the
    // parameters and 2 the characters.
    TRef<TznTextBox> text = MakeText(u"abc");
    text->GetDataRec()->Block(1) = 7;
    text->GetDataRec()->Block(2) = 8;
    return text;
  }
  static int32_t Block(TznTextBox& text, int32_t kind) { return text.GetDataRec()->Block(kind); }
};

TEST_F(TextPreview, BeginCopiesAndEndDrops) {
  const TRef<TznTextBox> text = StoredText();
  // Flags left over from earlier work must be cleared by BeginPreview; otherwise CreatePreviewData
  // would look for an edit that this preview never had.
  text->StylesChanged = text->CharsChanged = text->TabsChanged = true;
  text->BeginPreview();
  EXPECT_TRUE(text->IsInPreview());
  ASSERT_NE(text->GetPreviewData(), nullptr);
  ASSERT_NE(text->GetPreviewStream(), nullptr);
  EXPECT_NE(text->GetPreviewStream(), text->GetTextStream());
  // Separate streams with equal saved bytes: the copy is complete, yet editing it leaves the
  // committed text alone.
  EXPECT_EQ(test::SavedBytes(*text->GetPreviewStream()), test::SavedBytes(*text->GetTextStream()));
  EXPECT_FALSE(text->StylesChanged || text->CharsChanged || text->TabsChanged);
  EXPECT_EQ(text->CreatePreviewData(), nullptr) << "nothing changed yet";

  text->EndPreview();
  EXPECT_FALSE(text->IsInPreview());
  EXPECT_EQ(text->GetPreviewData(), nullptr);
  EXPECT_EQ(text->GetPreviewStream(), nullptr);
  EXPECT_EQ(text->GetAppliedEdit(), nullptr);
}

TEST_F(TextPreview, BeginCommitsATypingRun) {
  const TRef<TznTextBox> text = StoredText();
  TZNTextStream& stream = *text->GetTextStream();
  // Index 0 is the opening paragraph mark, so 3 is the letter c and the typed d follows it. The
  // run is left open on the committed stream for BeginPreview to close.
  stream.BeginTyping(3);
  stream.TypeText(u"d", 0);
  const int32_t stamp = text->GetGeoStamp();
  text->BeginPreview();
  EXPECT_FALSE(stream.IsTyping());
  EXPECT_EQ(stream.GetText(1, stream.GetCharCount() - 1), u"abcd");
  EXPECT_EQ(Block(*text, 2), 0) << "the characters are stored anew";
  EXPECT_NE(text->GetGeoStamp(), stamp);
  EXPECT_EQ(text->GetPreviewStream()->GetCharCount(), stream.GetCharCount());
}

TEST_F(TextPreview, ParamChangeUndoneAndRedoneLeavesThePreviewAsItWas) {
  const TRef<TznTextBox> text = StoredText();
  text->BeginPreview();
  text->GetPreviewData()->Params.SetFloat(kTextLineSpacingSlot, 2.0f);
  const TRef<TPreviewData> record = text->CreatePreviewData();
  ASSERT_NE(dynamic_cast<TPreviewData_ParamChange*>(record.get()), nullptr);
  // Creating the record already resets the block, before anything is committed.
  EXPECT_EQ(Block(*text, 1), 0) << "parameters changed";
  EXPECT_EQ(Block(*text, 2), 8) << "characters did not";

  // The whole slot array is kept, so the redo check also notices a slot changed by accident.
  const TParamStream changed = text->GetPreviewData()->Params.Slots;
  const int32_t stamp = text->GetGeoStamp();
  text->ApplyPreviewData(record.get(), false);
  EXPECT_EQ(text->GetPreviewData()->Params.GetFloat(kTextLineSpacingSlot), 1.0f);
  text->ApplyPreviewData(record.get(), true);
  EXPECT_EQ(text->GetPreviewData()->Params.Slots, changed);
  EXPECT_NE(text->GetGeoStamp(), stamp);

  text->CommitPreview();
  EXPECT_EQ(text->GetTextData().Params.GetFloat(kTextLineSpacingSlot), 2.0f);
  EXPECT_NE(text->GetPreviewData(), nullptr) << "the copies stay until the preview ends";
  text->EndPreview();
}

TEST_F(TextPreview, ParameterRecordsNeedAPreviewCopy) {
  const TRef<TznTextBox> text = StoredText();
  text->BeginPreview();
  // The name lies beside Params, so the difference needs the general record type and not the one
  // for a single parameter.
  text->GetPreviewData()->Name.SetText(u"Sign");
  const TRef<TPreviewData> record = text->CreatePreviewData();
  ASSERT_NE(dynamic_cast<TPreviewData_ParamChanges*>(record.get()), nullptr) << "a name is no text parameter";
  text->EndPreview();

  // CreatePreviewData reset this block; putting 7 back makes it visible whether applying outside a
  // preview touches it.
  text->GetDataRec()->Block(1) = 7;
  text->ApplyPreviewData(record.get(), true);
  EXPECT_EQ(text->GetTextData().Name.GetText(), u"") << "no preview copy, no change";
  EXPECT_EQ(Block(*text, 1), 7);

  text->BeginPreview();
  text->ApplyPreviewData(record.get(), true);
  EXPECT_EQ(text->GetPreviewData()->Name.GetText(), u"Sign");
  EXPECT_EQ(Block(*text, 1), 0);
  text->CommitPreview();
  text->EndPreview();
  EXPECT_EQ(text->GetTextData().Name.GetText(), u"Sign");
}

TEST_F(TextPreview, StyleChangeCarriesTheParameterChangeAndReplays) {
  const TRef<TznTextBox> text = StoredText();
  text->BeginPreview();
  // Character 2 is the b. The style is changed behind the text object's back, hence the flag
  // raised by hand below.
  text->GetPreviewStream()->GetChar(2)->TextStyle()->SetIntVar(kStyleBold, 1);
  text->GetPreviewData()->Params.SetFloat(kTextCharSpacingSlot, 0.5f);
  text->StylesChanged = true;
  const TRef<TPreviewData> record = text->CreatePreviewData();
  auto* edit = dynamic_cast<TPreviewData_TextStreamEdit*>(record.get());
  ASSERT_NE(edit, nullptr);
  // One record carries both changes, so a single undo step cannot restore the style and forget the
  // spacing.
  ASSERT_NE(edit->ParamChanges, nullptr);
  EXPECT_EQ(Block(*text, 1), 0);
  EXPECT_EQ(Block(*text, 2), 0);
  text->EndPreview();

  // An undo step replays the record on fresh preview copies.
  text->BeginPreview();
  const int32_t stamp = text->GetGeoStamp();
  // Applying notes the edit and its direction; ReapplyStreamEdit is then called with the same
  // direction before the stream is read.
  text->ApplyPreviewData(edit, true);
  EXPECT_EQ(text->GetAppliedEdit(), edit);
  EXPECT_TRUE(text->GetAppliedRedo());
  EXPECT_NE(text->GetGeoStamp(), stamp);
  text->ReapplyStreamEdit(true);
  EXPECT_EQ(text->GetPreviewStream()->GetChar(2)->TextStyle()->GetIntVar(kStyleBold), 1);
  EXPECT_EQ(text->GetPreviewData()->Params.GetFloat(kTextCharSpacingSlot), 0.5f);
  text->CommitPreview();
  text->EndPreview();
  EXPECT_EQ(text->GetTextStream()->GetChar(2)->TextStyle()->GetIntVar(kStyleBold), 1);
  EXPECT_EQ(text->GetTextData().Params.GetFloat(kTextCharSpacingSlot), 0.5f);

  // The committed text is bold with spacing 0.5 by now, so undoing on new copies has to bring back
  // 0 for both.
  text->BeginPreview();
  text->ApplyPreviewData(edit, false);
  text->ReapplyStreamEdit(false);
  EXPECT_EQ(text->GetPreviewStream()->GetChar(2)->TextStyle()->GetIntVar(kStyleBold), 0);
  EXPECT_EQ(text->GetPreviewData()->Params.GetFloat(kTextCharSpacingSlot), 0.0f);
  text->EndPreview();
}

TEST_F(TextPreview, TypedCharactersAndTabStops) {
  const TRef<TznTextBox> text = StoredText();
  text->BeginPreview();
  TZNTextStream& preview = *text->GetPreviewStream();
  preview.BeginTyping(3);
  preview.TypeText(u"x", 0);
  // The typing run is still open here, and the record is expected to hold it as typing.
  text->CharsChanged = true;
  const TRef<TPreviewData> typed = text->CreatePreviewData();
  ASSERT_NE(dynamic_cast<TPreviewData_TextStreamEdit*>(typed.get()), nullptr);
  EXPECT_NE(dynamic_cast<TTextStreamUndo_Typing*>(static_cast<TPreviewData_TextStreamEdit*>(typed.get())->EditRecord.get()),
            nullptr);
  EXPECT_EQ(Block(*text, 2), 0);
  text->EndPreview();

  // The typing record reset this block, so it needs a nonzero value again before the tab check.
  text->GetDataRec()->Block(2) = 8;
  text->GetTextData().Params.SetFloat(kTextFrameWidthSlot, 500.0f);
  text->BeginPreview();
  text->GetPreviewStream()->BoxWidth = 500.0f;
  text->GetPreviewStream()->AddTabStop(40.0f);
  text->GetPreviewStream()->AddTabStop(-5.0f);  // dropped when normalised
  text->TabsChanged = true;
  const TRef<TPreviewData> tabs = text->CreatePreviewData();
  auto* edit = dynamic_cast<TPreviewData_TextStreamEdit*>(tabs.get());
  ASSERT_NE(edit, nullptr);
  auto* record = dynamic_cast<TTextStreamUndo_Tabs*>(edit->EditRecord.get());
  ASSERT_NE(record, nullptr);
  // Of the stops at 40 and -5 only the first reaches the record.
  ASSERT_EQ(record->After.size(), 1u);
  EXPECT_EQ(record->After[0].Position, 40.0f);
  EXPECT_EQ(Block(*text, 2), 0);
  text->EndPreview();

  // The last preview ended without a commit, so both streams hold the same stops and the raised
  // flag alone must not produce a record.
  text->BeginPreview();
  text->TabsChanged = true;
  EXPECT_EQ(text->CreateTabsPreviewData(), nullptr) << "the same stops";
  text->EndPreview();
}

}  // namespace
}  // namespace zn
