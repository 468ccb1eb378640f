#include "sight/compute.h"

#include "main/texts.h"

// Computes the sight from the form's values and leads to the result screen.
Place ComputeSight(Program& p) {
  p.con.SetColour(15, 0);
  p.con.Locate(7, 34, false);
  p.con.PrintLine(texts::kComputingMessage);
  p.con.SetColour(7, 0);
  return Place::FormPromptShort;
}
