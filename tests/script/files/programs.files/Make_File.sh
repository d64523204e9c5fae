#!/bin/sh
# Makes the file named by its one argument.
: > "$1"
