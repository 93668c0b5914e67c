// Installs the temporary save folder for every test of this program.
#include "unit/save_folder_environment.h"
