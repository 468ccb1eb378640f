// The form: frame, header, and the display routines of its fields.
#pragma once

#include "screen/frames.h"
#include "screen/state.h"

namespace screens {

void DrawFormFrame(Program& p);
void ShowFormHeader(Program& p);
// The hemisphere letters that the position fields show, from the signs of the position; the
// hemisphere keys of the entry set them otherwise.
void SetHemisphereLetters(State& s);
void ShowFormFields(Program& p);


void ShowMethodField(Program& p);
void ShowBodyField(Program& p);
void ShowLatitudeField(Program& p);
void ShowLongitudeField(Program& p);
void ShowDateField(Program& p);
void ShowYear(Program& p);
void ShowEyeHeightBlock(Program& p);
void ShowTimeField(Program& p);
void ShowSextantAltitudeField(Program& p);
void ShowWatchCorrectionField(Program& p);
void ShowIndexCorrectionField(Program& p);


// Shows the shore-line distance on row 3 (from column 56) with its unit; the artificial
// horizon ends and a height of eye put aside comes back.
void ShowDistance(Program& p);

}  // namespace screens
