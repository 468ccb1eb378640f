// The header of the command above.
#pragma once
