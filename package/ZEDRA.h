// The package: every unit that it contains, for hosts that take it as a whole.
#pragma once

#include "dialogs/modPicEdit.h"
#include "grid/untInplace.h"
#include "grid/untPropertyGrid.h"
#include "selection/untPGData.h"
#include "model/untConst.h"
#include "model/untProp.h"
