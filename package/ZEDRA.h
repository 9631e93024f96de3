// The package: every unit that it contains, for hosts that take it as a whole.
#pragma once

#include "dialogs/modPicEdit.h"
#include "dialogs/untPGClsForms.h"
#include "grid/untCollPG.h"
#include "grid/untCollPG2.h"
#include "grid/untInplace.h"
#include "grid/untPropertyGrid.h"
#include "selection/untBlocks.h"
#include "selection/untPGData.h"
#include "model/untConst.h"
#include "model/untProp.h"
