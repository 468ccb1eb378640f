# bash completion of celnav: its commands, the options of each, body names and file names.
# Body names come from the program itself (celnav almanac --list), so they follow the almanac.

# Offers the file names that begin with the word being completed.
_celnav_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -f -- "$1")
}

# Offers the words of the list $1 that begin with the word being completed.
_celnav_words() {
  mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -W "$1" -- "$2")
}

# Offers the bodies whose names begin with the word being completed (any case), each
# quoted for the shell: SUN\ LL. The names are the first column, 16 wide, of --list.
_celnav_bodies() {
  local program=$2 typed=${1//\\/} name
  typed=${typed#[\"\']}
  [[ $program == */* && -x $program ]] || program=celnav
  while IFS= read -r name; do
    name=${name:0:16}
    name=${name%"${name##*[! ]}"}
    [[ -n $name && $name == "${typed^^}"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
  done < <(command "$program" almanac --list 2>/dev/null)
}

_celnav() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  local command=${COMP_WORDS[1]} options
  COMPREPLY=()
  (( COMP_CWORD > 1 )) || command=""

  # The value of an option.
  case $prev in
    --print-to | --sight-log | --svg | --gpx | --kml | --nmea) _celnav_files "$cur"; return ;;
    --print-command) mapfile -t COMPREPLY < <(compgen -c -- "$cur"); return ;;
    --format) _celnav_words "nav decimal" "$cur"; return ;;
    --temperature | --pressure | --year | --sigma | --zone | --at | --course | --speed | \
    --dr-time | --he | --ic | --dr-error) return ;;
  esac

  case $command in
    reduce) options="--json --format --temperature --pressure --nmea" ;;
    fix) options="--json --sigma --keep-all --temperature --pressure --svg --gpx --kml --nmea" ;;
    noon) options="--json --temperature --pressure --gpx --kml --nmea" ;;
    identify) options="--json --dr-error --temperature --pressure --nmea" ;;
    compass) options="--json --temperature --pressure --nmea" ;;
    sextant) options="--json --temperature --pressure" ;;
    lunar) options="--json --temperature --pressure --gpx --kml --nmea" ;;
    plan) options="--zone --at --json --course --speed --dr-time --he --ic --svg" ;;
    almanac)
      # celnav almanac BODY ..., --csv BODY ..., --list, --pages FROM TO [--pdf FILE] [--paper P]
      if [[ ${COMP_WORDS[2]} == --pages ]] && (( COMP_CWORD > 2 )); then
        case $prev in
          --pdf) _celnav_files "$cur" ;;
          --paper) _celnav_words "a4 letter" "$cur" ;;
          *) [[ $cur == -* ]] && _celnav_words "--pdf --paper" "$cur" ;;
        esac
      elif (( COMP_CWORD == 2 )); then
        _celnav_words "--csv --list --pages" "$cur"
        [[ $cur == -* ]] || _celnav_bodies "$cur" "${COMP_WORDS[0]}"
      elif (( COMP_CWORD == 3 )) && [[ $prev == --csv ]]; then
        _celnav_bodies "$cur" "${COMP_WORDS[0]}"
      fi
      return ;;
    *)
      options="--ascii --no-intro --silent --print-to --print-command --temperature --pressure
               --year --sight-log --help --version"
      if (( COMP_CWORD == 1 )); then
        options+=" reduce fix plan noon identify lunar almanac compass sextant"
      fi
      _celnav_words "$options" "$cur"
      return ;;
  esac

  # A command's options, or the sight book it reads (the plan takes no file).
  if [[ $cur == -* || $command == plan ]]; then
    _celnav_words "$options" "$cur"
  else
    _celnav_files "$cur"
  fi
}

complete -F _celnav celnav
